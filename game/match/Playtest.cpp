/*
 * Plays one level many times headless with simulated players and turns the outcomes into figures,
 * then judges them. PlaytestLevel first surveys the level without throwing, then hands each player
 * model's attempts to RunJobs, which forks them from a ReadyLevel or plays them on threads.
 * Summarise reduces the results to a ModelFigures, and two further series of runs test the stored
 * replay and plain throws. Seeds come from the options' seed, the scene, the model and the
 * attempt's index, so the order in which jobs finish does not matter. BandFaults and CurveFaults
 * judge the figures, which the JSON functions write and read back.
 */
#include "game/match/Playtest.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/content/DocumentCache.h"
#include "engine/content/Layers.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "game/level/BossBromHealth.h"
#include "game/level/BossHealth.h"
#include "game/level/Brick.h"
#include "game/level/Bucket.h"
#include "game/level/Farmitems.h"
#include "game/level/Pig.h"
#include "game/level/LevelManager.h"
#include "game/level/PortalRight.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayRuns.h"
#include "game/progress/ScoreManager.h"
#include "game/sling/Bird.h"
#include "game/sling/SlingShot.h"

namespace vs {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.f;
constexpr int kFirstLevelIndex = 3;  // the menus and the game's own scenes come first in the build list
// Ends a wait on a level that never comes to rest, so one stuck attempt cannot hold up the whole
// playtest.
constexpr int kMaxFramesPerWait = 1200;
// Thresholds are inclusive and cumulative: Summarise counts a win of 12000 under both silver and
// gold.
constexpr int kSilver = 5000, kGold = 10000, kPlatinum = 15000;

// splitmix64: a generator whose numbers are the same on every platform and standard library, which the
// standard distributions are not.
class PlayerDice {
public:
    explicit PlayerDice(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // runs from 0 up to, but not including, 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // lo is included. hi can be met too, since a draw just below 1 may round to 1 when narrowed to
    // float.
    float Between(float lo, float hi) { return lo + static_cast<float>(Uniform()) * (hi - lo); }
    bool Chance(double p) { return Uniform() < p; }
    // Box-Muller, using the cosine half only, so each call takes exactly two draws. The floor on
    // u1 keeps log away from 0 and limits the result to about 7.4 sigma.
    float Normal(float sigma) {
        double u1 = std::max(Uniform(), 1e-12), u2 = Uniform();
        return sigma * static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.141592653589793 * u2));
    }

private:
    uint64_t state_;
};

// Derives a seed from a parent seed and a number. The multiplication makes the order of the
// arguments count, and for one fixed a, different values of b give different results, so the
// attempts of one series do not share a seed.
uint64_t Mix(uint64_t a, uint64_t b) { return PlayerDice(a * 0x100000001B3ull ^ b).Next(); }

// A fixed hash of the scene name, because std::hash may differ between standard libraries and
// would change the seeds. Bytes are read as unsigned so that those above 127 are not sign-extended
// on some platforms.
uint64_t HashText(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}


// A level loaded headless in a World of its own, from no saved progress.
struct LevelRun {
    std::unique_ptr<World> world;
    bool ok = false;

    // The seed goes to the world and the list of pulls stays empty, since the throws come later
    // from a driver. After a failed load world is null: check ok before calling Score or touching
    // the world.
    LevelRun(const std::string& assets, const std::string& scene, uint32_t seed,
             std::shared_ptr<const std::string> sceneText = {}) {
        world = OpenHeadlessLevel(assets, Replay{scene, seed, {}, std::move(sceneText)});
        ok = world != nullptr;
    }
    int Score() const {
        ScoreManager* keeper = world->FindObjectOfType<ScoreManager>();
        return keeper ? keeper->GetScore() : 0;
    }
};

// Angle is the direction of flight, counted up from the horizontal. For 45 degrees and length 1
// the pull is about (-0.71, -0.71): down and to the left, for a flight up and to the right.
Vector2 PullFor(float angleDegrees, float length) {
    // The pull points back from the middle, opposite to the flight.
    return {-std::cos(angleDegrees * kDeg) * length, -std::sin(angleDegrees * kDeg) * length};
}

// The inverse of PullFor: both parts are negated to get the flight's direction back, so a pull
// made for 30 degrees gives 30 again.
float AngleOf(Vector2 pull) { return std::atan2(-pull.y, -pull.x) / kDeg; }

// Climbs from the collider's object to the root, so a hit on a child's collider counts as a hit on
// the target. A collider on the target's parent does not.
bool Belongs(const Collider2D* collider, const GameObject* target) {
    for (const Transform* t = collider->gameObject()->transform(); t; t = t->parent()) {
        if (t->gameObject() == target) return true;
    }
    return false;
}

// What the aiming player sees of a throw: the preview's path, followed until it meets something.
struct Sighting {
    bool clear = false;     // the path reaches the target before anything else
    // The large default ranks a path that meets nothing behind any path that meets something.
    float miss = 1e9f;      // how far from the target the path first meets something
    float impactTime = 0;   // seconds after the release
};

class Aimer {
public:
    // Reads the sling's middle and gravity once, so an Aimer serves a single decision; Decide
    // makes a new one for each throw.
    explicit Aimer(SlingShot& sling) : sling_(sling) {
        Vector3 m = sling.middle();
        middle_ = {m.x, m.y};
        gravity_ = Physics2D::gravity();
        mask_ = Physics2D::kAllLayers;
        for (const char* skipped : {"Bird", "UI"}) {
            int layer = Layers::NameToLayer(skipped);
            // An unknown layer is skipped, as a shift by a negative number is undefined. Rays pass
            // through whatever lies on the layers removed here.
            if (layer >= 0) mask_ &= ~(1 << layer);
        }
    }

    // The best throw the preview shows, as a player would pick it: a clear path to a pig first, then a clear
    // path into a portal that leads near one, then the path that meets the structure nearest a pig; of those
    // alike, the stronger pull and the flatter arc.
    std::optional<std::pair<Vector2, Sighting>> Choose(const std::vector<GameObject*>& pigs,
                                                       const std::vector<GameObject*>& portals) {
        // The flag belongs to Physics2D, not to this object, so the old value is put back once the
        // rays are cast. A return added before that point would leave the setting changed for the
        // level being played.
        const bool hitTriggers = Physics2D::queriesHitTriggers();
        Physics2D::SetQueriesHitTriggers(false);
        struct Candidate {
            int rank;
            float miss, length, angle;
            Sighting sighting;
        };
        std::optional<Candidate> best;
        auto consider = [&](GameObject* target, int clearRank) {
            Vector3 tp = target->transform()->position();
            // Speed grows with the square of the pull, so these four lengths already span about a
            // factor of two: 1.05 gives 49 % of the speed of 1.5.
            for (float length : {1.5f, 1.35f, 1.2f, 1.05f}) {
                for (float angle : Roots({tp.x, tp.y}, length)) {
                    Sighting s = Look(angle, length, target);
                    // A path that is not clear ranks 0 whether it was meant for a pig or a portal,
                    // so such paths compete on miss alone.
                    Candidate c{s.clear ? clearRank : 0, s.miss, length, angle, s};
                    // Compares rank, then miss, then length, then angle. Misses within 0.05 count
                    // as alike: with 1.00 against 1.04 the longer pull wins, though it lands a
                    // little farther off. On a full tie the earlier candidate stays.
                    bool better = !best || c.rank != best->rank            ? !best || c.rank > best->rank
                                  : std::fabs(c.miss - best->miss) > 0.05f ? c.miss < best->miss
                                  : c.length != best->length               ? c.length > best->length
                                                                           : c.angle < best->angle;
                    if (better) best = c;
                }
            }
        };
        for (GameObject* pig : pigs) consider(pig, 2);
        for (GameObject* portal : portals) consider(portal, 1);
        Physics2D::SetQueriesHitTriggers(hitTriggers);
        // Nothing to offer when there is no target, or when no tried length has an arc through
        // one. Decide then falls back to a throw of its own.
        if (!best) return std::nullopt;
        // Through a portal the player waits to see it come out among the pigs.
        if (best->rank == 1) best->sighting.impactTime += 0.4f;
        return std::make_pair(PullFor(best->angle, best->length), best->sighting);
    }

private:
    Vector2 Start(float angle, float length) const { return middle_ + PullFor(angle, length); }
    // Follows the sling's own throw rule, ThrowSpeed times the squared pull length. If the
    // slingshot's rule changes, this must change with it, or the aim drifts from the real flight.
    Vector2 Velocity(float angle, float length) const {
        float speed = sling_.ThrowSpeed * length * length;
        return {std::cos(angle * kDeg) * speed, std::sin(angle * kDeg) * speed};
    }

    // Height of the previewed path over the target where it passes the target's x; nothing when it never does.
    std::optional<float> HeightAt(Vector2 target, float angle, float length) const {
        // Finds the time at which the path reaches the target's x and returns the height there
        // minus the target's: positive passes over it, negative under. A path going straight up or
        // backwards, or a target behind the release point, gives nothing.
        Vector2 p = Start(angle, length), v = Velocity(angle, length);
        if (v.x <= 1e-4f || target.x <= p.x) return std::nullopt;
        float t = (target.x - p.x) / v.x;
        return p.y + v.y * t + 0.5f * gravity_.y * t * t - target.y;
    }

    // The launch angles whose path passes through the target, low arc first.
    std::vector<float> Roots(Vector2 target, float length) const {
        std::vector<float> roots;
        std::optional<float> prev;
        float prevAngle = 0.f;
        // The release point moves with the angle, so the textbook formula for a launch angle does
        // not fit. Instead the angles are scanned in steps of one degree for a change of sign in
        // the height over the target.
        for (float angle = -20.f; angle <= 85.f; angle += 1.f) {
            std::optional<float> h = HeightAt(target, angle, length);
            if (h && prev && ((*h >= 0.f) != (*prev >= 0.f))) {
                float lo = prevAngle, hi = angle, hlo = *prev;
                // Bisection: lo keeps the sign it started with and hi the opposite one, so the
                // crossing stays between them. 24 halvings shrink the one degree to less than a
                // millionth.
                for (int i = 0; i < 24; ++i) {
                    float mid = 0.5f * (lo + hi);
                    std::optional<float> hm = HeightAt(target, mid, length);
                    if (!hm) break;
                    if ((*hm >= 0.f) == (hlo >= 0.f)) lo = mid, hlo = *hm;
                    else hi = mid;
                }
                roots.push_back(0.5f * (lo + hi));
            }
            // Stored even when empty, so a range of angles that never reaches the target breaks
            // the chain and is not taken for a crossing.
            prev = h;
            prevAngle = angle;
        }
        return roots;
    }

    // Follows the arc as straight pieces of 0.02 s, for 8 s at the longest, and casts a ray along
    // each. It stops at the first thing met, which may be the target or something in its way.
    Sighting Look(float angle, float length, GameObject* target) const {
        Vector2 p = Start(angle, length), v = Velocity(angle, length);
        Vector3 tp3 = target->transform()->position();
        Vector2 tp{tp3.x, tp3.y};
        Sighting s;
        constexpr float kStep = 0.02f, kReach = 0.4f;
        for (int k = 0; k < 400; ++k) {
            float t0 = kStep * static_cast<float>(k), t1 = t0 + kStep;
            Vector2 a = p + v * t0 + gravity_ * (0.5f * t0 * t0);
            Vector2 b = p + v * t1 + gravity_ * (0.5f * t1 * t1);
            Vector2 d = b - a;
            float len = d.magnitude();
            // A piece without length has no direction to cast a ray in.
            if (len <= 0.f) continue;
            // Reaching the target's middle counts even where no collider is hit: a portal is only a trigger.
            if ((b - tp).magnitude() < kReach) {
                s.clear = true;
                s.miss = 0.f;
                s.impactTime = t1;
                return s;
            }
            RaycastHit2D hit = Physics2D::Raycast(a, d, len, mask_);
            if (hit) {
                s.clear = Belongs(hit.collider, target);
                // The distance is taken to the target's middle, so a blocked path that strikes
                // close to a pig still beats one that strikes far away.
                s.miss = s.clear ? 0.f : (hit.point - tp).magnitude();
                // The hit lies part of the way along the piece: a fraction of 0.5 in the piece
                // starting at 1.00 s gives 1.01 s.
                s.impactTime = t0 + kStep * hit.fraction;
                return s;
            }
            // Far below the target a falling path will not come back up to it.
            if (b.y < tp.y - 30.f) break;
        }
        // Nothing was met, so clear stays false and miss stays at its large default. The time only
        // gives Decide something to set a tap by.
        s.impactTime = 2.f;
        return s;
    }

    SlingShot& sling_;
    Vector2 middle_;
    Vector2 gravity_;
    int mask_;
};

// The portals a throw can enter: a player sends a vegetable through one towards pigs it cannot reach directly.
std::vector<GameObject*> PortalsNearPigs(World& world, const std::vector<GameObject*>& pigs) {
    std::vector<GameObject*> portals;
    for (PortalRight* portal : world.FindObjectsOfType<PortalRight>()) {
        // A portal with no destination leads nowhere and is left out, as is an inactive one.
        GameObject* exit = portal->destination.get();
        if (!exit || !portal->gameObject()->activeInHierarchy()) continue;
        Vector3 e = exit->transform()->position();
        Vector3 entry = portal->transform()->position();
        // Worth it when the exit is nearer a pig than the entrance is.
        bool closer = std::any_of(pigs.begin(), pigs.end(), [&](GameObject* pig) {
            Vector3 p = pig->transform()->position();
            // The half unit is a margin against portals that hardly help. With the exit 3 from a
            // pig, an entrance 3.4 away is rejected and one 3.6 away is accepted.
            return (p - e).magnitude() + 0.5f < (p - entry).magnitude();
        });
        if (closer) portals.push_back(portal->gameObject());
    }
    return portals;
}

std::vector<GameObject*> LivePigs(World& world) {
    std::vector<GameObject*> pigs;
    for (GameObject* o : world.FindGameObjectsWithTag("Pig")) {
        // The tag search alone is not enough: a pig that is inactive or already being destroyed
        // must not be aimed at.
        if (o->activeInHierarchy() && !o->isDestroying()) pigs.push_back(o);
    }
    return pigs;
}

// Makes one throw for a player model. The number and order of draws are part of the result:
// adding, removing or swapping one changes the later throws of every seed.
ReplayStep Decide(World& world, SlingShot& sling, PlayerModel model, PlayerDice& random) {
    if (model == PlayerModel::Casual) {
        float angle = random.Between(0.f, 65.f);
        // Half of the casual throws use the full pull; the rest spread evenly from half to full.
        // No target is looked at.
        float length = random.Chance(0.5) ? SlingShot::MaxPullDistance : random.Between(0.5f, 1.f) * SlingShot::MaxPullDistance;
        ReplayStep step{PullFor(angle, length)};
        if (random.Chance(0.6)) step.tap = random.Between(0.2f, 1.8f);
        return step;
    }
    Aimer aimer(sling);
    std::vector<GameObject*> pigs = LivePigs(world);
    auto chosen = aimer.Choose(pigs, PortalsNearPigs(world, pigs));
    // Without a candidate the player still throws, at 45 degrees with full pull, rather than
    // stopping the attempt.
    Vector2 pull = chosen ? chosen->first : PullFor(45.f, SlingShot::MaxPullDistance);
    // The hand's error is added to the chosen aim: a spread of 1.5 degrees in angle and 3 % in
    // length. The clamp afterwards holds the length within what the slingshot allows, so an error
    // that lengthens a full pull has no effect.
    float angle = AngleOf(pull) + random.Normal(1.5f);
    float length = std::clamp(pull.magnitude() * (1.f + random.Normal(0.03f)), 0.05f, SlingShot::MaxPullDistance);
    ReplayStep step{PullFor(angle, length)};
    if (model == PlayerModel::Aiming) {
        float impact = chosen ? chosen->second.impactTime : 1.f;
        // Aims the tap just before the expected impact: for an impact at 1.2 s the taps scatter
        // around 1.15 s with a spread of 0.1 s. The lower limit keeps the tap after the release.
        step.tap = std::max(0.05f, impact - 0.05f + random.Normal(0.1f));
    }
    return step;
}

// Plays `decide`'s throws until the level is decided.
AttemptResult PlayThrows(LevelRun& run, ReplayDriver& driver,
                         const std::function<std::optional<ReplayStep>(int, SlingShot&)>& decide) {
    AttemptResult result;
    // A level that did not load yields an empty result, which the figures count as an attempt
    // without a win.
    if (!run.ok) return result;
    while (driver.WaitForThrowable(kMaxFramesPerWait)) {
        SlingShot* sling = run.world->FindObjectOfType<SlingShot>();
        if (!sling) break;
        // decide gets the number of throws already made, 0 for the first. An empty answer ends the
        // attempt early, as when a replay runs out of steps.
        std::optional<ReplayStep> step = decide(result.throws, *sling);
        if (!step) break;
        driver.Throw(step->pull);
        ++result.throws;
        if (step->tap) driver.TapAfterRelease(*step->tap);
    }
    // CurrentGameState is thread_local and shared by the worlds of one thread. It must be read on
    // the thread that played the level, before another level runs there.
    result.won = GameManager::CurrentGameState == GameState::Won;
    result.score = run.Score();
    return result;
}

AttemptResult PlayThrows(LevelRun& run, const std::function<std::optional<ReplayStep>(int, SlingShot&)>& decide) {
    // Checked before the driver is built, because a failed run has no world to give it.
    if (!run.ok) return {};
    ReplayDriver driver(*run.world);
    return PlayThrows(run, driver, decide);
}

// A level loaded from no saved progress and played up to its first throw, once: every run of the level
// begins the same way, whatever its seed, while nothing has drawn from the world's random numbers (which
// `ok` says; a star's first wait does). A forked copy then takes a run's own seed and goes on exactly as a
// world made with that seed.
struct ReadyLevel {
    // run must stay declared before driver: members are built in this order, and the driver is
    // made from run's world.
    LevelRun run;
    ReplayDriver driver;
    bool ok = false;

    ReadyLevel(const std::string& assets, const std::string& scene) : run(assets, scene, 0), driver(*run.world) {
        // The comparison with a fresh Random(0) shows that loading and the first wait drew no
        // number. Had one been drawn, reseeding a copy would not match a world seeded that way
        // from the start.
        ok = run.ok && driver.WaitForThrowable(kMaxFramesPerWait) && run.world->random() == Random(0);
    }
    // In the forked copy, first: the run's own seed, as the world would have had it from the start.
    void Continue(uint32_t seed) {
        run.world->ContinueInForkedChild();
        run.world->random().Seed(seed);
    }
};

// Runs the jobs `which` on up to `threads` threads; job i's result lands in slot i. The calling thread joins
// in unless `callerToo` is false: its statics may belong to a world that must live on.
template <typename Result>
void RunOnThreads(const std::vector<int>& which, int threads, bool callerToo, const std::function<Result(int)>& job,
                  const std::function<void()>& finished, std::vector<Result>& results) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        DocumentCache::Scope parsedOnce;
        // The shared counter hands each job to one worker, and a worker that finishes early simply
        // takes the next, so long and short attempts balance out.
        for (size_t k = next++; k < which.size(); k = next++) {
            // Needs no lock: results already has its full size and each job writes its own slot.
            // Result must not be bool, as vector<bool> packs several slots into one byte; the
            // yes-or-no runs therefore return int.
            results[static_cast<size_t>(which[k])] = job(which[k]);
            // Runs on whichever worker finished the job, so the callback must bear being called
            // from several threads at once.
            if (finished) finished();
        }
    };
    const int count = static_cast<int>(which.size());
    // No more threads than jobs: with 8 allowed and 3 jobs, the caller works and 2 helpers start.
    // If the caller stays out, at least one helper remains to do the work. The inner max keeps
    // clamp's upper limit from falling below its lower one.
    int helpers = std::clamp(threads, 1, std::max(count, 1)) - (callerToo ? 1 : 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < helpers; ++t) pool.emplace_back(work);
    if (callerToo) work();
    for (std::thread& t : pool) t.join();
}

// Runs `count` jobs, job i's result in slot i. With a usable `ready` level, each job goes on from a forked
// copy of it (up to `threads` at a time); otherwise, and for any job a copy did not answer, `job` plays it
// from the start on up to `threads` threads.
template <typename Result>
std::vector<Result> RunJobs(int count, int threads, ReadyLevel* ready,
                            const std::function<Result(ReadyLevel&, int)>& fromReady,
                            const std::function<Result(int)>& job, const std::function<void()>& finished) {
    // Sized before any job starts and not resized afterwards, as the workers write into it by
    // index.
    std::vector<Result> results(static_cast<size_t>(std::max(count, 0)));
    std::vector<int> rest;
    if (ready && ready->ok && CanForkRuns()) {
        std::vector<size_t> unanswered = ForkEach<Result>(
            results.size(), threads, [&](size_t i) { return fromReady(*ready, static_cast<int>(i)); },
            [&](size_t i, const Result& r) {
                results[i] = r;
                if (finished) finished();
            });
        for (size_t i : unanswered) rest.push_back(static_cast<int>(i));
    } else {
        for (int i = 0; i < count; ++i) rest.push_back(i);
    }
    // With a ready level the caller only waits. Playing here would write over thread_local state
    // such as CurrentGameState, which that level still needs for its later copies.
    if (!rest.empty()) RunOnThreads(rest, threads, !ready, job, finished, results);
    return results;
}

template <typename Result>
std::vector<Result> RunJobs(int count, int threads, const std::function<Result(int)>& job,
                            const std::function<void()>& finished) {
    return RunJobs<Result>(count, threads, nullptr, {}, job, finished);
}

int Percentile(std::vector<int> sorted, double q) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    size_t i = static_cast<size_t>(std::lround(q * static_cast<double>(sorted.size() - 1)));
    return sorted[i];
}

// Win rate is over all attempts, but throws, medals and score percentiles are over the wins alone.
// A model that never wins gets percentiles of 0.
ModelFigures Summarise(PlayerModel model, const std::vector<AttemptResult>& results) {
    ModelFigures f;
    f.model = model;
    f.attempts = static_cast<int>(results.size());
    std::vector<int> scores;
    int throws = 0, silver = 0, gold = 0, platinum = 0;
    for (const AttemptResult& r : results) {
        if (!r.won) continue;
        ++f.wins;
        throws += r.throws;
        scores.push_back(r.score);
        silver += r.score >= kSilver;
        gold += r.score >= kGold;
        platinum += r.score >= kPlatinum;
    }
    WilsonInterval(f.wins, f.attempts, f.low, f.high);
    if (f.attempts) f.winRate = static_cast<double>(f.wins) / f.attempts;
    if (f.wins) {
        f.throwsToWin = static_cast<double>(throws) / f.wins;
        f.silver = static_cast<double>(silver) / f.wins;
        f.gold = static_cast<double>(gold) / f.wins;
        f.platinum = static_cast<double>(platinum) / f.wins;
    }
    f.scoreP10 = Percentile(scores, 0.1);
    f.scoreP50 = Percentile(scores, 0.5);
    f.scoreP90 = Percentile(scores, 0.9);
    return f;
}

// Budget, best possible score, vegetables and the opening view at the default 1280x720.
void Survey(const std::string& assets, const std::string& scene, LevelFigures& figures, std::set<std::string>& kinds) {
    // Measures the level as it stands, without a throw. If it does not load, figures and kinds are
    // left as they came.
    LevelRun run(assets, scene, 0);
    if (!run.ok) return;
    World& world = *run.world;
    for (int i = 0; i < 3; ++i) world.Frame(1.f / 60.f);
    if (auto* manager = world.FindObjectOfType<LevelManager>()) figures.budget = manager->RemainingBirds();
    for (Bird* bird : world.FindObjectsOfType<Bird>()) kinds.insert(VegetableKind(bird->gameObject()->name));
    int pieces = 0, bosses = 0;
    // Starting values lie the wrong way round so that the first collider replaces them. If there
    // is none, highest stays below lowest and the share is not set.
    float lowest = 1e9f, highest = -1e9f, smallestPig = 1e9f;
    for (const char* tag : {"Pig", "Brick"}) {
        for (GameObject* o : world.FindGameObjectsWithTag(tag)) {
            // What pays when it breaks: a boss 2000, a pig, brick, bucket or farm item 100; cages and swings
            // nothing.
            bool boss = o->GetComponent<BossHealth>() || o->GetComponent<BossBromHealth>();
            // The else matters: an object carrying BossHealth beside one of the other components
            // is counted once, as a boss.
            if (o->GetComponent<BossHealth>()) ++bosses;
            else if (o->GetComponent<Pig>() || o->GetComponent<Brick>() || o->GetComponent<Bucket>() ||
                     o->GetComponent<Farmitems>()) {
                ++pieces;
            }
            for (const Collider2D* c : o->GetComponentsInChildren<Collider2D>()) {
                // Triggers are not solid, and a wide one would stretch the measured height of the
                // structure.
                if (c->isTrigger()) continue;
                Bounds2D b = c->bounds();
                lowest = std::min(lowest, b.min.y);
                highest = std::max(highest, b.max.y);
            }
            if (std::string(tag) == "Pig" && !boss) {
                if (auto* sprite = o->GetComponentInChildren<SpriteRenderer>()) {
                    // The absolute value covers sprites flipped by a negative scale. Bosses are
                    // left out, as this looks for the hardest target to see.
                    smallestPig = std::min(smallestPig, std::fabs(sprite->WorldSize().y));
                }
            }
        }
    }
    // An unused vegetable is worth 1000, and at least one must be thrown. With 40 pieces, one boss
    // and a budget of 5 that makes 4000 + 2000 + 4000 = 10000.
    figures.bestPossible = pieces * 100 + bosses * 2000 + std::max(figures.budget - 1, 0) * 1000;
    if (Camera* camera = Camera::main(); camera && camera->orthographicSize > 0.f) {
        // orthographicSize is half the height of the view. With a size of 10 and 720 pixels a unit
        // takes 36 pixels, so a pig 1.5 units tall shows as 54.
        float viewHeight = 2.f * camera->orthographicSize;
        float pixelsPerUnit = static_cast<float>(camera->pixelHeight()) / viewHeight;
        if (smallestPig < 1e8f) figures.pigPixels = smallestPig * pixelsPerUnit;
        if (highest > lowest) figures.structureShare = (highest - lowest) / viewHeight;
    }
}

// The vegetables of a level, surveyed once per run of the tool: --all asks for every earlier level's again.
const std::set<std::string>& KindsOf(const std::string& assets, const std::string& scene) {
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, std::set<std::string>> surveyed;
    // Held during the survey too, so two callers never survey the same level at once. The returned
    // reference stays valid after unlocking, because a map does not move its entries on insertion
    // and nothing here alters or erases them.
    std::lock_guard guard(lock);
    auto key = std::make_pair(assets, scene);
    auto found = surveyed.find(key);
    if (found != surveyed.end()) return found->second;
    LevelFigures unused;
    std::set<std::string> kinds;
    Survey(assets, scene, unused, kinds);
    return surveyed.emplace(key, std::move(kinds)).first->second;
}

}  // namespace

// Drops a trailing number set off by a space, so that copies count as one kind: "Carrot 12" gives
// "Carrot". "Carrot 2b" and "Carrot" stay whole.
std::string VegetableKind(const std::string& objectName) {
    size_t space = objectName.find_last_of(' ');
    if (space != std::string::npos && space + 1 < objectName.size() &&
        objectName.find_first_not_of("0123456789", space + 1) == std::string::npos) {
        return objectName.substr(0, space);
    }
    return objectName;
}

// Null when the model was not played, which callers must test. The pointer goes into models and
// does not outlive a change to that vector.
const ModelFigures* LevelFigures::Of(PlayerModel model) const {
    for (const ModelFigures& m : models) {
        if (m.model == model) return &m;
    }
    return nullptr;
}

// These names are also the keys under which FiguresToJson stores each model, so renaming one hides
// the figures already saved under it.
const char* ModelName(PlayerModel model) {
    switch (model) {
        case PlayerModel::Casual: return "casual";
        case PlayerModel::Aiming: return "aiming";
        case PlayerModel::AimingNoTap: return "aiming-notap";
    }
    return "?";
}

std::optional<PlayerModel> ParseModel(const std::string& name) {
    // Compares with ModelName, so reading and writing cannot drift apart. A new model has to be
    // added to this list and to the one in FiguresFromJson.
    for (PlayerModel m : {PlayerModel::Casual, PlayerModel::Aiming, PlayerModel::AimingNoTap}) {
        if (name == ModelName(m)) return m;
    }
    return std::nullopt;
}

// Wilson's interval for a share, which stays useful for few attempts and for rates near 0 or 1.
// With z = 1.96, 8 wins of 10 give about 0.49 to 0.94, and 0 of 10 still gives an upper end of
// about 0.28.
void WilsonInterval(int wins, int n, double& low, double& high, double z) {
    if (n <= 0) {
        // Without attempts any rate is possible, so the interval is the full range and the
        // division by n is avoided.
        low = 0, high = 1;
        return;
    }
    const double p = static_cast<double>(wins) / n, nn = n;
    double centre = (p + z * z / (2 * nn)) / (1 + z * z / nn);
    double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / (1 + z * z / nn);
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

AttemptResult PlayAttempt(const std::string& assets, const std::string& scene, PlayerModel model, uint64_t seed) {
    return PlayAttempt(assets, scene, nullptr, model, seed);
}

AttemptResult PlayAttempt(const std::string& assets, const std::string& scene,
                          std::shared_ptr<const std::string> sceneText, PlayerModel model, uint64_t seed) {
    // The first number drawn seeds the world and the rest drive the player. PlayAttemptFrom draws
    // in the same order, so a forked attempt matches one played from the start.
    PlayerDice random(seed);
    LevelRun run(assets, scene, static_cast<uint32_t>(random.Next()), std::move(sceneText));
    return PlayThrows(run, [&](int, SlingShot& sling) -> std::optional<ReplayStep> {
        return Decide(*run.world, sling, model, random);
    });
}

namespace {

// PlayAttempt, going on from a copy of the level at its first throw.
AttemptResult PlayAttemptFrom(ReadyLevel& ready, PlayerModel model, uint64_t seed) {
    PlayerDice random(seed);
    ready.Continue(static_cast<uint32_t>(random.Next()));
    return PlayThrows(ready.run, ready.driver, [&](int, SlingShot& sling) -> std::optional<ReplayStep> {
        return Decide(*ready.run.world, sling, model, random);
    });
}

}  // namespace

LevelFigures PlaytestLevel(const std::string& assets, const std::string& scene, const PlaytestOptions& options) {
    LevelFigures figures;
    figures.scene = scene;
    std::set<std::string> kinds;
    Survey(assets, scene, figures, kinds);
    // What the earlier levels of the build list have already shown the player.
    {
        // This world only reads the build list; no level is loaded into it.
        World lister({assets, 0});
        std::set<std::string> seen;
        if (lister.scenes().LoadBuildList()) {
            const std::vector<std::string>& names = lister.scenes().sceneNames();
            auto at = std::find(names.begin(), names.end(), scene);
            // Starts after the menu scenes, or at the end of a shorter list. For the first level
            // start and end coincide, so nothing counts as seen and all its kinds are new.
            for (auto it = names.begin() + std::min<ptrdiff_t>(kFirstLevelIndex, static_cast<ptrdiff_t>(names.size()));
                 it < at; ++it) {
                const std::set<std::string>& shown = KindsOf(assets, *it);
                seen.insert(shown.begin(), shown.end());
            }
            // A scene outside the build list has no earlier levels to compare with, so it
            // introduces nothing.
            if (at != names.end()) {
                for (const std::string& kind : kinds) {
                    if (!seen.count(kind)) figures.introduces.push_back(kind);
                }
            }
        }
    }
    std::vector<PlayerModel> models = options.models;
    if (models.empty()) {
        models = {PlayerModel::Casual, PlayerModel::Aiming};
        // The model without taps is only a yardstick for a new vegetable's ability, so by default
        // it plays only where one is introduced. BandFaults compares the two.
        if (!figures.introduces.empty()) models.push_back(PlayerModel::AimingNoTap);
    }
    // Tied to the scene's name rather than its place in a run, so a level gets the same seeds
    // whether it is tested alone or among others.
    const uint64_t levelSeed = Mix(options.seed, HashText(scene));
    // Every run below begins with the level's load and its first projectile's way to the slingshot: done
    // once here where it can be, each run going on from a forked copy where the platform has fork().
    // (Sharing the load alone does not pay for the copies.)
    std::unique_ptr<ReadyLevel> ready;
    // Made only after the surveys above, which run levels on this same thread and would otherwise
    // overwrite the thread's state under the waiting level.
    if (options.forked && CanForkRuns()) ready = std::make_unique<ReadyLevel>(assets, scene);
    // An unusable copy is dropped altogether, which also lets the calling thread join in the work
    // again.
    if (ready && !ready->ok) ready.reset();
    for (PlayerModel model : models) {
        std::atomic<int> done{0};
        const std::string what = scene + " " + ModelName(model);
        const uint64_t modelSeed = Mix(levelSeed, static_cast<uint64_t>(model) + 1);
        auto results = RunJobs<AttemptResult>(
            options.attempts, options.threads, ready.get(),
            [&](ReadyLevel& from, int i) { return PlayAttemptFrom(from, model, Mix(modelSeed, static_cast<uint64_t>(i))); },
            [&](int i) { return PlayAttempt(assets, scene, model, Mix(modelSeed, static_cast<uint64_t>(i))); },
            [&] {
                // Atomic because several workers may finish together. Each call reports its own
                // count, but the calls may reach progress out of order.
                int d = ++done;
                if (options.progress) options.progress(what, d, options.attempts);
            });
        figures.models.push_back(Summarise(model, results));
    }
    if (!options.surveys) return figures;

    // The committed replay, each throw turned by up to a degree and lengthened or shortened by up to 2 %.
    Replay replay;
    std::string error;
    const std::string replayPath = assets + "/replays/" + scene + ".json";
    // A missing, unreadable or empty replay leaves the perturbation figures untouched.
    if (std::filesystem::exists(replayPath) && Replay::Load(replayPath, replay, error) && !replay.pulls.empty()) {
        const uint64_t perturbSeed = Mix(levelSeed, 99);
        // Builds the disturbed throws for run i from its own dice, so the forked and the plain
        // path throw the same. The world keeps the replay's seed and the taps keep their times:
        // only the pulls vary.
        auto perturbed = [&](int i) {
            PlayerDice random(Mix(perturbSeed, static_cast<uint64_t>(i)));
            std::vector<ReplayStep> steps = replay.pulls;
            for (ReplayStep& step : steps) {
                float angle = AngleOf(step.pull) + random.Between(-1.f, 1.f);
                float length = std::min(step.pull.magnitude() * (1.f + random.Between(-0.02f, 0.02f)),
                                        SlingShot::MaxPullDistance);
                step.pull = PullFor(angle, length);
            }
            // Copies steps into the returned function, which is called after this one has ended.
            return [steps](int n, SlingShot&) -> std::optional<ReplayStep> {
                if (n >= static_cast<int>(steps.size())) return std::nullopt;
                return steps[static_cast<size_t>(n)];
            };
        };
        auto wins = RunJobs<int>(
            options.perturbations, options.threads, ready.get(),
            [&](ReadyLevel& from, int i) {
                from.Continue(replay.seed);
                return PlayThrows(from.run, from.driver, perturbed(i)).won ? 1 : 0;
            },
            [&](int i) {
                LevelRun run(assets, scene, replay.seed);
                return PlayThrows(run, perturbed(i)).won ? 1 : 0;
            },
            {});
        figures.perturbations = options.perturbations;
        for (int w : wins) figures.perturbationWins += w;
    }

    // One plain throw from the start, over a fan of angles, for each pull length: which lengths score at all.
    const std::vector<float> lengths{0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    constexpr int kAngles = 16;  // 0 to 75 degrees
    auto plainThrow = [&](LevelRun& run, ReplayDriver& driver, int i) {
        // i holds both choices: 37 / 16 = 2 picks the length 0.5 and 37 % 16 = 5 the angle 25
        // degrees. The loop that gathers the results below relies on the same layout.
        float length = lengths[static_cast<size_t>(i / kAngles)] * SlingShot::MaxPullDistance;
        float angle = 5.f * static_cast<float>(i % kAngles);
        if (!run.ok || !driver.WaitForThrowable(kMaxFramesPerWait)) return 0;
        driver.Throw(PullFor(angle, length));
        // Lets the throw play out before the score is read.
        driver.WaitForThrowable(kMaxFramesPerWait);
        return run.Score() > 0 ? 1 : 0;
    };
    auto scored = RunJobs<int>(
        static_cast<int>(lengths.size()) * kAngles, options.threads, ready.get(),
        [&](ReadyLevel& from, int i) {
            from.Continue(0);
            return plainThrow(from.run, from.driver, i);
        },
        [&](int i) {
            LevelRun run(assets, scene, 0);
            ReplayDriver driver(*run.world);
            return plainThrow(run, driver, i);
        },
        {});
    // A length counts as scoring as soon as one of its 16 angles earned points.
    for (size_t l = 0; l < lengths.size(); ++l) {
        bool any = false;
        for (int a = 0; a < kAngles; ++a) any = any || scored[l * kAngles + static_cast<size_t>(a)];
        if (any) figures.scoringPulls.push_back(lengths[l]);
    }
    return figures;
}


namespace {

std::string Percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %%", 100 * v);
    return buf;
}

}  // namespace

std::vector<std::string> BandFaults(int number, const LevelFigures& f, bool sampled) {
    std::vector<std::string> faults;
    // Sampled figures are judged by the upper end of the interval, so a level is faulted only when
    // even a lucky reading falls short. With z = 1.96, 8 wins of 40 are 20 % with an upper end
    // near 35 %, which passes a floor of 25 %.
    auto rate = [&](const ModelFigures& m) { return sampled ? m.high : m.winRate; };
    auto atLeast = [&](PlayerModel model, double floor) {
        // A model that was not played raises no fault.
        if (const ModelFigures* m = f.Of(model); m && rate(*m) < floor) {
            faults.push_back(std::string(ModelName(model)) + " wins " + Percent(m->winRate) + ", under " + Percent(floor));
        }
    };
    const bool onboarding = number <= 3;
    atLeast(PlayerModel::Aiming, number == 1 ? 0.90 : onboarding ? 0.75 : 0.25);
    atLeast(PlayerModel::Casual, number == 1 ? 0.50 : onboarding ? 0.30 : 0.03);
    if (f.budget < 3 || f.budget > 8) faults.push_back("budget of " + std::to_string(f.budget) + " vegetables, not 3 to 8");
    // Every fifth level is held to a higher best score.
    const bool setPiece = number % 5 == 0;
    const int bestFloor = setPiece ? 15000 : 11000;
    if (f.bestPossible < bestFloor) {
        faults.push_back("best possible score " + std::to_string(f.bestPossible) + ", under " + std::to_string(bestFloor));
    }
    // Doubling avoids a division: 10 of 20 passes, 9 of 20 does not. Without perturbations nothing
    // is judged.
    if (f.perturbations && 2 * f.perturbationWins < f.perturbations) {
        faults.push_back("the replay forgives " + std::to_string(f.perturbationWins) + " of " +
                         std::to_string(f.perturbations) + " perturbations, under half");
    }
    // Compared with a tolerance because the lengths are floats that may have been rounded and read
    // back from JSON.
    if (std::find_if(f.scoringPulls.begin(), f.scoringPulls.end(), [](float l) { return std::fabs(l - 0.6f) < 1e-3f; }) ==
        f.scoringPulls.end()) {
        faults.push_back("no plain pull of 60 % scores");
    }
    const ModelFigures* aiming = f.Of(PlayerModel::Aiming);
    const ModelFigures* notap = f.Of(PlayerModel::AimingNoTap);
    if (number <= 10 && aiming && aiming->wins > 0 && aiming->silver < 0.5) {
        // A sample's few wins say little about their scores: judged on the share's own interval.
        double low = 0, high = 0;
        // Turns the share back into a whole number of wins. Rounding matters because stored shares
        // have three decimals: 0.333 of 3 wins is 0.999, which must count as 1.
        WilsonInterval(static_cast<int>(std::lround(aiming->silver * aiming->wins)), aiming->wins, low, high);
        if (!sampled || high < 0.5) faults.push_back("silver on " + Percent(aiming->silver) + " of the aiming wins, under half");
    }
    if (aiming && notap && !f.introduces.empty()) {
        if (number == 1) {
            // On the first level tapping may cost at most a fifth: with 90 % without taps, 70 %
            // with them is under 72 % and is faulted. Sampled figures use the interval ends
            // kindest to the level.
            if ((sampled ? aiming->high : aiming->winRate) < 0.8 * (sampled ? notap->low : notap->winRate)) {
                faults.push_back("tapping costs more than a fifth: " + Percent(aiming->winRate) + " with taps, " +
                                 Percent(notap->winRate) + " without");
            }
        } else if ((sampled ? aiming->high : aiming->winRate) < 2 * (sampled ? notap->low : notap->winRate)) {
            faults.push_back("the new ability is not decisive: " + Percent(aiming->winRate) + " with taps, " +
                             Percent(notap->winRate) + " without");
        }
    }
    // Measured at the default window, where 36 pixels are a twentieth of the 720 in height.
    if (f.pigPixels < 36.f) faults.push_back("pigs " + std::to_string(std::lround(f.pigPixels)) + " px tall, under 36");
    if (f.structureShare < 0.35f) faults.push_back("pieces span " + Percent(f.structureShare) + " of the view, under 35 %");
    return faults;
}

std::vector<std::string> AcceptedFaults(const nlohmann::json& levelRecord) {
    std::vector<std::string> accepted;
    if (!levelRecord.is_object()) return accepted;
    auto it = levelRecord.find("acceptedFaults");
    if (it == levelRecord.end() || !it->is_array()) return accepted;
    for (const auto& entry : *it) {
        // Empty entries are dropped, since IsAccepted matches by prefix and an empty prefix would
        // accept every fault.
        if (entry.is_string() && !entry.get<std::string>().empty()) accepted.push_back(entry.get<std::string>());
    }
    return accepted;
}

bool IsAccepted(const std::string& fault, const std::vector<std::string>& accepted) {
    // An entry accepts any fault that begins with it, so "pigs" covers that fault whatever its
    // pixel count. Rewording the start of a message in BandFaults therefore undoes entries written
    // for it.
    return std::any_of(accepted.begin(), accepted.end(), [&](const std::string& a) { return fault.rfind(a, 0) == 0; });
}

// Takes win rates in level order, index 0 being Level 1. In each group of five the first must be
// the easiest and the last the hardest, and equal rates count as faults. Levels left over after
// the last full group are not judged.
std::vector<std::string> CurveFaults(const std::vector<double>& aiming) {
    std::vector<std::string> faults;
    auto name = [](size_t i) { return "Level " + std::to_string(i + 1); };
    for (size_t first = 0; first + 5 <= aiming.size(); first += 5) {
        const size_t last = first + 4;
        for (size_t i = first; i <= last; ++i) {
            if (i != first && aiming[i] >= aiming[first]) faults.push_back(name(i) + " is not harder than " + name(first));
            if (i != last && aiming[i] <= aiming[last]) faults.push_back(name(i) + " is not easier than " + name(last));
        }
        // A new group must start easier than the previous one ended: Level 6 has to be won more
        // often than Level 5.
        if (first >= 5 && aiming[first] <= aiming[first - 1]) {
            faults.push_back(name(first) + " is not easier than " + name(first - 1));
        }
    }
    return faults;
}


namespace {

double Round(double v, double unit) { return std::round(v / unit) * unit; }

// A key that is absent or not a number reads as 0, so an incomplete record still loads.
double Number(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

// Rates are rounded to keep the record short, so figures read back may differ slightly from those
// measured. attempts is stored once and applies to every model.
nlohmann::json FiguresToJson(const LevelFigures& f, int attempts, uint32_t seed) {
    nlohmann::json j = {{"attempts", attempts}, {"seed", seed}, {"budget", f.budget}, {"bestPossible", f.bestPossible},
                        {"pigPixels", Round(f.pigPixels, 0.1)}, {"structureShare", Round(f.structureShare, 0.001)}};
    j["introduces"] = f.introduces;
    for (const ModelFigures& m : f.models) {
        j[ModelName(m.model)] = {{"wins", m.wins}, {"winRate", Round(m.winRate, 0.001)}, {"low", Round(m.low, 0.001)},
                                 {"high", Round(m.high, 0.001)}, {"throwsToWin", Round(m.throwsToWin, 0.01)},
                                 {"scoreP10", m.scoreP10}, {"scoreP50", m.scoreP50}, {"scoreP90", m.scoreP90},
                                 {"silver", Round(m.silver, 0.001)}, {"gold", Round(m.gold, 0.001)},
                                 {"platinum", Round(m.platinum, 0.001)}};
    }
    j["perturbations"] = f.perturbations;
    j["perturbationWins"] = f.perturbationWins;
    nlohmann::json pulls = nlohmann::json::array();
    // Rounding also removes the float's tail: 0.6f widened to double is about 0.60000002.
    for (float l : f.scoringPulls) pulls.push_back(Round(l, 0.01));
    j["scoringPulls"] = pulls;
    return j;
}

// Reads what FiguresToJson writes. A key added on one side must be added on the other. Anything
// but an object gives figures with only the scene set.
LevelFigures FiguresFromJson(const std::string& scene, const nlohmann::json& j) {
    LevelFigures f;
    f.scene = scene;
    if (!j.is_object()) return f;
    const int attempts = static_cast<int>(Number(j, "attempts"));
    f.budget = static_cast<int>(Number(j, "budget"));
    f.bestPossible = static_cast<int>(Number(j, "bestPossible"));
    f.pigPixels = static_cast<float>(Number(j, "pigPixels"));
    f.structureShare = static_cast<float>(Number(j, "structureShare"));
    f.perturbations = static_cast<int>(Number(j, "perturbations"));
    f.perturbationWins = static_cast<int>(Number(j, "perturbationWins"));
    if (auto it = j.find("introduces"); it != j.end() && it->is_array()) {
        for (const auto& kind : *it) {
            if (kind.is_string()) f.introduces.push_back(kind.get<std::string>());
        }
    }
    if (auto it = j.find("scoringPulls"); it != j.end() && it->is_array()) {
        for (const auto& l : *it) {
            if (l.is_number()) f.scoringPulls.push_back(l.get<float>());
        }
    }
    for (PlayerModel model : {PlayerModel::Casual, PlayerModel::Aiming, PlayerModel::AimingNoTap}) {
        auto it = j.find(ModelName(model));
        // A model without a record is left out rather than added with zeros, so Of returns null
        // for it and BandFaults does not judge it.
        if (it == j.end() || !it->is_object()) continue;
        ModelFigures m;
        m.model = model;
        m.attempts = attempts;
        m.wins = static_cast<int>(Number(*it, "wins"));
        m.winRate = Number(*it, "winRate");
        m.low = Number(*it, "low");
        m.high = Number(*it, "high");
        m.throwsToWin = Number(*it, "throwsToWin");
        m.scoreP10 = static_cast<int>(Number(*it, "scoreP10"));
        m.scoreP50 = static_cast<int>(Number(*it, "scoreP50"));
        m.scoreP90 = static_cast<int>(Number(*it, "scoreP90"));
        m.silver = Number(*it, "silver");
        m.gold = Number(*it, "gold");
        m.platinum = Number(*it, "platinum");
        f.models.push_back(m);
    }
    return f;
}

}  // namespace vs
