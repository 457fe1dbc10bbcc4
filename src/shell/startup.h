#pragma once
// The program's start-up sequence.

int run_panel(int argc, char** argv);
