// The desktop program: webrope [options]; see AppOptions::Usage.

#include "app/App.h"
#include "app/AppOptions.h"

#include <iostream>

// Exit codes: 2 when the options do not parse, 0 after printing the help, 1 when the game does not
// start, and otherwise whatever Run returns.
int main(int argc, char** argv) {
    app::AppOptions options;
    std::string error;
    if (!app::AppOptions::Parse(argc, argv, options, error)) {
        std::cerr << "webrope: " << error << "\n" << app::AppOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::AppOptions::Usage();
        return 0;
    }
    app::App game(options);
    if (!game.Start()) {
        std::cerr << "webrope: " << game.StartError() << std::endl;
        return 1;
    }
    return game.Run();
}
