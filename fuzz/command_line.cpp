// The game's command line: any words (one per line of the input) are read
// into run options, or refused with an exit code; nothing else escapes.
// fuzz-links: cf_app
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"carfootball"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
        const char c = char(data[i]);
        if (c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());
    app::RunOptions options;
    (void)app::parseCommandLine(int(argv.size()), argv.data(), options);
    return 0;
}
