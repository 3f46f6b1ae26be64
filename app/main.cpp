/*
 * Passes the arguments after the program name to app::run, whose result becomes the exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return app::run(std::vector<std::string>(argv + 1, argv + argc)); }
