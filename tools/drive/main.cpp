// drive: runs the app with no display, on a virtual clock, from commands on standard input.
// Exits non-zero, saying why, when a command fails or an error was logged.

#include "drive/Driver.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    pa::app::Options options;
    if (auto code = pa::app::Parse(argc, argv, options, "drive")) return *code;
    try {
        pa::drive::Driver driver(options);
        if (!driver.StartError().empty()) {
            std::fprintf(stderr, "drive: an error was logged while starting: %s\n", driver.StartError().c_str());
            return 1;
        }
        std::string line;
        int number = 0;
        while (std::getline(std::cin, line)) {
            ++number;
            pa::drive::Result result = driver.Run(line);
            std::fputs(result.output.c_str(), stdout);
            std::fflush(stdout);
            if (!result.ok) {
                std::fprintf(stderr, "drive: line %d: %s: %s\n", number, line.c_str(), result.error.c_str());
                return 1;
            }
            if (driver.Host().QuitRequested()) break;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "drive: %s\n", error.what());
        return 1;
    }
}
