/*
 * Parses the arguments into launch options and runs the application with them; bad arguments print
 * the reason and the usage to standard error and exit with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::cerr << "kestrova: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    return Application().Run(options);
}
