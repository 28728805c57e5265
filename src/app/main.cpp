/*
 * Hands the command-line arguments to RunApplication and returns its exit status as the process's.
 */
#include "app/RunApplication.h"

int main(int argc, char** argv) { return clt::RunApplication(argc, argv); }
