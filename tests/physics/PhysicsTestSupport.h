#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

namespace vs::test {

// Writes every contact hook it receives into a journal that outlives its object, as "Self enter Other".
class ContactJournal final : public Behaviour {
  public:
    struct Entry {
        std::string line;
        Collision2D collision;  // collision hooks only
        Vector2 ownVelocity;    // this object's body, read inside the handler
    };

    std::vector<Entry>* journal = nullptr;
    // Runs after the entry is written; lets a test act inside a handler.
    std::function<void(const std::string& kind, GameObject* other)> react;

    void OnCollisionEnter2D(const Collision2D& c) override { Record("enter", c.gameObject, &c); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("exit", c.gameObject, &c); }
    void OnTriggerEnter2D(Collider2D* other) override {
        Record("trigger-enter", other->gameObject(), nullptr);
    }
    void OnTriggerExit2D(Collider2D* other) override { Record("trigger-exit", other->gameObject(), nullptr); }

  private:
    void Record(const std::string& kind, GameObject* other, const Collision2D* c) {
        Entry e;
        e.line = gameObject()->name + " " + kind + " " + other->name;
        if (c) e.collision = *c;
        if (auto* rb = gameObject()->GetComponent<Rigidbody2D>()) e.ownVelocity = rb->velocity();
        journal->push_back(e);
        if (react) react(kind, other);
    }
};

// A headless world stepped one fixed step per frame, with helpers to reach objects by name.
class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    GameObject* Object(const std::string& name) {
        GameObject* o = nullptr;
        for (GameObject* candidate : tw_->objects()) {
            if (candidate->name == name) o = candidate;
        }
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    template <class T>
    T* Get(const std::string& name) {
        T* c = Object(name)->GetComponent<T>();
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    Rigidbody2D* Body(const std::string& name) { return Get<Rigidbody2D>(name); }
    ContactJournal* Watch(const std::string& name) {
        auto* j = Object(name)->AddComponent<ContactJournal>();
        j->journal = &journal_;
        return j;
    }
    // Journal lines in order, optionally only those of one object.
    std::vector<std::string> Lines(const std::string& self = {}) const {
        std::vector<std::string> out;
        for (const auto& e : journal_) {
            if (self.empty() || e.line.rfind(self + " ", 0) == 0) out.push_back(e.line);
        }
        return out;
    }
    const ContactJournal::Entry* Find(const std::string& line) const {
        for (const auto& e : journal_) {
            if (e.line == line) return &e;
        }
        return nullptr;
    }
    void Steps(int n) { tw_.Step(n, kStep); }

    TestWorld tw_;
    std::vector<ContactJournal::Entry> journal_;
};

}  // namespace vs::test
