# Builds for 32-bit x86 Linux (i386) with Debian's i686 cross compiler, which
# unlike the compiler's -m32 can be installed beside the other cross
# compilers. An x86-64 host runs these programs itself, with Debian's i386
# runtime libraries, so this is not declared a cross build: every test runs,
# the terminal's included.
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
