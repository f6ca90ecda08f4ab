#pragma once
// What both test mains do once their application object stands: keep every
// test away from the user's own settings and data, make typed access codes
// cheap to store, and run the tests.

// Runs every test the command line selects; the result is the program's.
int RunTests(int& argc, char** argv);
