/*
 * Packs text into a link and unpacks it again. The payload is the text's length as a varint, four
 * checksum bytes (low first) and the compressed tokens, written as base64 after the prefix. Decode
 * undoes the steps in reverse and checks each before the next: the stored length caps what
 * unpacking may produce, and the checksum is compared last. The level functions put the editor's
 * document text through the same pair. Nothing is kept between calls.
 */
#include "game/editor/ShareLink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/editor/EditorLevel.h"

namespace vs::ShareLink {

namespace {

// The packed stream is a row of tokens. A byte below 0x80 starts a run of (byte + 1) literal bytes; a byte
// of 0x80 or more is a match of ((byte & 0x7f) + kMinMatch) bytes copied from 1..65535 bytes back, the
// distance following as two bytes, low first.
constexpr size_t kMinMatch = 4;
// The longest match the seven length bits can state: 127 + 4 = 131 bytes.
constexpr size_t kMaxMatch = 0x7f + kMinMatch;
constexpr size_t kMaxLiteralRun = 0x80;
constexpr size_t kWindow = 0xffff;
constexpr int kHashBits = 15;
// Caps the earlier positions tried at each step, trading some compression for bounded time on
// repetitive data.
constexpr int kChainDepth = 32;

// Reads four bytes, so callers first check that many remain. Keeping the top 15 bits of the
// product makes the result a valid index into Compress's head table.
uint32_t Hash4(const unsigned char* p) {
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return (v * 2654435761u) >> (32 - kHashBits);
}

// 32-bit FNV-1a. Links carry its result, so changing either constant makes existing links fail to
// decode.
uint32_t Checksum(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Sextet is the inverse of this order; the two must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string ToBase64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    // One leftover byte becomes two characters and two become three, with the spare low bits zero:
    // "A" (0x41) gives "QQ".
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Strict: only the alphabet, no padding, and the unused low bits of the last character must be zero, so
// that one link has exactly one meaning.
std::optional<std::string> FromBase64Url(std::string_view text) {
    // A single leftover character holds six bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Sextet(c);
        if (v < 0) return std::nullopt;
        // Old bits may shift off the top harmlessly, as at most the low 12 are still needed.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xff);
        }
    }
    // "QQ" leaves four zero bits and passes; "QR" would give the same byte but leaves 0001 and is
    // refused.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// Seven bits per byte, low group first, the top bit meaning that more follow: 300 becomes 0xAC
// 0x02.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += char(0x80 | (v & 0x7f));
        v >>= 7;
    }
    out += char(v);
}

// Takes at most five bytes and leaves pos just after the last one read. Fails if the data ends or
// the fifth byte still asks for more.
std::optional<uint64_t> GetVarint(std::string_view data, size_t& pos) {
    uint64_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (pos >= data.size()) return std::nullopt;
        const uint8_t b = uint8_t(data[pos++]);
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    return std::nullopt;
}

std::nullopt_t Refuse(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::string Compress(std::string_view data) {
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    const size_t n = data.size();
    std::string out;
    out.reserve(n / 2 + 16);
    // Hash chains: head holds the newest position for each hash, prev the one before it with the
    // same hash, and -1 ends a chain.
    std::vector<int32_t> head(size_t(1) << kHashBits, -1);
    std::vector<int32_t> prev(n, -1);
    size_t literalStart = 0;
    // Writes the pending bytes before `end` in runs of up to 128; 300 bytes go out as 128, 128 and
    // 44.
    auto flushLiterals = [&](size_t end) {
        while (literalStart < end) {
            const size_t run = std::min(kMaxLiteralRun, end - literalStart);
            out += char(run - 1);
            out.append(data.substr(literalStart, run));
            literalStart += run;
        }
    };
    auto insert = [&](size_t at) {
        if (at + kMinMatch > n) return;
        const uint32_t h = Hash4(in + at);
        prev[at] = head[h];
        head[h] = int32_t(at);
    };
    size_t i = 0;
    while (i < n) {
        size_t bestLen = 0, bestDist = 0;
        if (i + kMinMatch <= n) {
            int32_t cand = head[Hash4(in + i)];
            for (int depth = 0; cand >= 0 && depth < kChainDepth; ++depth, cand = prev[size_t(cand)]) {
                const size_t dist = i - size_t(cand);
                // Chains run from newest to oldest, so every later candidate would be further away
                // still.
                if (dist > kWindow) break;
                // Stops at the end of the input. A match may run past i into the bytes it is
                // itself describing, which Decompress reproduces by copying byte by byte.
                const size_t limit = std::min(kMaxMatch, n - i);
                size_t len = 0;
                while (len < limit && in[size_t(cand) + len] == in[i + len]) ++len;
                // The strict comparison keeps the nearest of equally long matches. Different bytes
                // can share a hash, so the length may stay below kMinMatch.
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = dist;
                    if (len == limit) break;
                }
            }
        }
        if (bestLen >= kMinMatch) {
            // Pending literals must precede the match to keep the output in order. "abababab"
            // becomes 01 'a' 'b', then 82 02 00: six bytes copied from two back.
            flushLiterals(i);
            out += char(0x80 | (bestLen - kMinMatch));
            out += char(bestDist & 0xff);
            out += char(bestDist >> 8);
            // Positions inside the match are indexed too, so later matches can start there.
            for (size_t k = 0; k < bestLen; ++k) insert(i + k);
            i += bestLen;
            literalStart = i;
        } else {
            insert(i);
            ++i;
        }
    }
    flushLiterals(n);
    return out;
}

std::optional<std::string> Decompress(std::string_view packed, size_t maxOutput) {
    std::string out;
    size_t pos = 0;
    while (pos < packed.size()) {
        const uint8_t token = uint8_t(packed[pos++]);
        if (token < 0x80) {
            const size_t run = size_t(token) + 1;
            // Neither subtraction can wrap: pos never passes the input's end, and out never
            // outgrows maxOutput.
            if (run > packed.size() - pos || run > maxOutput - out.size()) return std::nullopt;
            out.append(packed.substr(pos, run));
            pos += run;
            continue;
        }
        if (packed.size() - pos < 2) return std::nullopt;
        const size_t len = size_t(token & 0x7f) + kMinMatch;
        const size_t dist = size_t(uint8_t(packed[pos])) | size_t(uint8_t(packed[pos + 1])) << 8;
        pos += 2;
        // The distance must point into output already produced.
        if (dist == 0 || dist > out.size() || len > maxOutput - out.size()) return std::nullopt;
        const size_t from = out.size() - dist;
        for (size_t k = 0; k < len; ++k) out += out[from + k];  // overlapping copies repeat, as meant
    }
    return out;
}

std::string Encode(std::string_view text) {
    // An empty result always means refusal, since even an empty text yields the prefix and seven
    // characters.
    if (text.size() > kMaxTextBytes) return {};
    std::string payload;
    PutVarint(payload, text.size());
    const uint32_t sum = Checksum(text);
    for (int s = 0; s < 32; s += 8) payload += char((sum >> s) & 0xff);
    payload += Compress(text);
    std::string link(kPrefix);
    link += ToBase64Url(payload);
    if (link.size() > kMaxLinkChars) return {};
    return link;
}

std::optional<std::string> Decode(std::string_view link, std::string* error) {
    if (link.size() > kMaxLinkChars) return Refuse(error, "the link is too long");
    // A link shorter than the prefix fails here too, which keeps the later substr in range.
    if (link.substr(0, kPrefix.size()) != kPrefix) {
        return Refuse(error, "not a level link of this version");
    }
    const auto payload = FromBase64Url(link.substr(kPrefix.size()));
    if (!payload) return Refuse(error, "the link is damaged (not URL-safe base64)");
    size_t pos = 0;
    const auto size = GetVarint(*payload, pos);
    if (!size || *size > kMaxTextBytes) return Refuse(error, "the link's level is too large or damaged");
    if (payload->size() - pos < 4) return Refuse(error, "the link is cut short");
    uint32_t sum = 0;
    for (int s = 0; s < 32; s += 8) sum |= uint32_t(uint8_t((*payload)[pos++])) << s;
    auto text = Decompress(std::string_view(*payload).substr(pos), size_t(*size));
    // Decompress only enforces an upper limit, so a stream that ends early is caught by the exact
    // length test.
    if (!text || text->size() != *size || Checksum(*text) != sum) {
        return Refuse(error, "the link is damaged");
    }
    return text;
}

std::string EncodeLevel(const EditorDocument& doc) { return Encode(EditorLevel::ToDocumentText(doc)); }

std::optional<EditorDocument> DecodeLevel(World& world, std::string_view link, std::string* error) {
    const std::optional<std::string> text = Decode(link, error);
    if (!text) return std::nullopt;
    return EditorLevel::FromDocumentText(world, *text, error);
}

}  // namespace vs::ShareLink
