#pragma once
// The program: command line, set-up of the runtime and services, windowed or headless loop.
namespace pelliwick {
int RunApp(int argc, char** argv);
}
