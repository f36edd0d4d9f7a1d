#include "lib/startup.h"

int main() { return quillary::start(quillary::program_steps()); }
