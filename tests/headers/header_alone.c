/*
 * One public header on its own, twice: it must bring everything it needs and
 * survive a second inclusion. The build compiles this file once per header,
 * naming the header in PELLMARK_HEADER and a name it must give on its own in
 * PELLMARK_HEADER_NAME.
 */
#include PELLMARK_HEADER
#include PELLMARK_HEADER

/* The headers that give NULL (through <stddef.h>) are named so by the build. */
int pellmark_header_alone_c(void);
int pellmark_header_alone_c(void) {
    long name = (long)(PELLMARK_HEADER_NAME);
#if PELLMARK_HEADER_GIVES_NULL
    void *nothing = NULL;
    return nothing == 0 && name != -1 ? 0 : 1;
#else
    return name != -1 ? 0 : 1;
#endif
}
