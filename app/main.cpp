/*
 * Hands the app runner the command line and the type registration callback.
 */
#include "engine/platform/App.h"
#include "game/RegisterGame.h"

int main(int argc, char** argv) { return vs::RunApp(argc, argv, &vs::RegisterGameTypes); }
