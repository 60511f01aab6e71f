// The command line: the input is the arguments, separated by NUL bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// Splits the input at zero bytes into arguments behind a fixed program name: "a", zero, "b" gives
// three arguments in all, and empty input still gives one empty argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"pelliwick"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    args.push_back(current);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here on.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pelliwick::CommandLine cl;
    cl.Parse(int(args.size()), argv.data());
    return 0;
}
