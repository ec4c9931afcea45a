// kdv.bin: the main program of the drive sizing tool. It takes no arguments.
#include "ui/KdvProgram.h"

int main(int argc, char** argv)
{
    return kdv::RunKdvProgram(argc, argv);
}
