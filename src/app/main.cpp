// Entry point: reads the command line and runs the app windowed or headless.
#include "app/App.h"

int main(int argc, char** argv) { return pelliwick::RunApp(argc, argv); }
