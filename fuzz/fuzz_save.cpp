// Save files: load any bytes; then writes, a save and a reload: a file the game wrote itself always loads
// back whole and is never called damaged.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <map>
#include <variant>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vs::fuzz::Initialise();
    FuzzedDataProvider input(data, size);
    // The first part of the input, at most 65536 bytes, becomes the save file; what remains drives
    // the writes below.
    const std::string file = input.ConsumeRandomLengthString(1 << 16);
    const auto path = vs::fuzz::ScratchFolder() / "save.json";
    std::error_code ec;
    // Clears leftovers of earlier inputs so that each run starts alike; ec absorbs the error if a
    // removal fails.
    for (int n = 1; n < 4; ++n) std::filesystem::remove(path.string() + ".broken-" + std::to_string(n), ec);
    vs::fuzz::WriteScratch("save.json", reinterpret_cast<const uint8_t*>(file.data()), file.size());

    vs::SaveStore store(path);
    // Mirrors only what is written here. Keys the store may have loaded from the input are not
    // checked.
    std::map<std::string, std::variant<int32_t, float>> expected;
    while (input.remaining_bytes() > 0) {
        // Keys are the game's own literals: printable ASCII, quotes and backslashes included.
        std::string key = input.ConsumeRandomLengthString(24);
        // Maps any byte into 0x20 to 0x7e: 255 % 95 is 65, giving 0x61, 'a'. The unsigned cast
        // keeps the remainder from going negative.
        for (char& c : key) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5f);
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0: {
                int32_t v = input.ConsumeIntegral<int32_t>();
                store.SetInt(key, v);
                expected[key] = v;
                break;
            }
            case 1: {
                // Built from raw bits so that NaN, infinities and denormals come up too.
                float v = std::bit_cast<float>(input.ConsumeIntegral<uint32_t>());
                store.SetFloat(key, v);
                expected[key] = v;
                break;
            }
            case 2:
                store.DeleteKey(key);
                expected.erase(key);
                break;
            default: store.DeleteAll(); expected.clear(); break;
        }
    }
    // Leaves at least one entry to save, even after DeleteAll or with no operations at all.
    store.SetInt("Coins", 1);
    expected["Coins"] = 1;
    if (!store.Save()) __builtin_trap();

    vs::SaveStore reloaded(path);
    if (!reloaded.loadProblem().empty()) __builtin_trap();
    for (const auto& [key, value] : expected) {
        if (!reloaded.HasKey(key)) __builtin_trap();
        if (const auto* i = std::get_if<int32_t>(&value)) {
            // The fallback differs from the expected value in its lowest bit, 5 for 4, so a lookup
            // that returns the fallback cannot pass.
            if (reloaded.GetInt(key, *i ^ 1) != *i) __builtin_trap();
        } else {
            float f = std::get<float>(value);
            float back = reloaded.GetFloat(key, 0.f);
            // Any NaN matches a NaN, since NaN never equals itself; other values must match bit
            // for bit, which tells -0 from 0.
            bool same = std::isnan(f) ? std::isnan(back) : std::bit_cast<uint32_t>(back) == std::bit_cast<uint32_t>(f);
            if (!same) __builtin_trap();
        }
    }
    return 0;
}
