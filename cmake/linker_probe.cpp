// Built and run at configure time (cmake/linker.cmake) with each candidate
// linker: a linker is used only when this program starts. It holds what the
// loader must map and protect exactly: thread-local data without an initial
// value, a table of addresses that is relocated at start-up and then made
// read-only, and code that ends 4 bytes short of a page, so that the
// thread-local data would sit in the last bytes of that page. A linker that
// then starts the read-only range on a page it never maps makes the loader
// refuse the program ("cannot apply additional memory protection after
// relocation").
static thread_local int counter;

static int One(int v) { return v + 1; }
static int Two(int v) { return v + 2; }
static int Three(int v) { return v + 3; }
static int Four(int v) { return v + 4; }

// Relative relocations (packed into a table when the link asks for it).
int (*const table[])(int) = {One, Two, Three, Four};

int main(int argc, char**) {
    counter += argc;
    return table[argc - 1](counter) == counter + argc ? 0 : 1;
}

// In a section of its own, which the linkers place after all other code (the
// fast linker orders such sections by name). No backslashes in this file:
// configuring passes it through a macro, which would take them as escapes.
asm(R"(
    .pushsection .zz_tail, "ax", %progbits
    .balign 4096
    .space 4092
    .popsection
)");
