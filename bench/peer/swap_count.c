/* Counts the frames a program presents, so two programs can be timed the same
 * way without changing either. Preload it into a program that draws through
 * SDL2 (both ours and SuperTuxKart do):
 *
 *   SWAP_COUNT_OUT=frames.txt LD_PRELOAD=./swap_count.so program ...
 *
 * It wraps SDL_GL_SwapWindow and appends "<CLOCK_MONOTONIC seconds> <frames
 * so far>" to SWAP_COUNT_OUT (stderr without it) about once a second. The
 * reader takes two lines and divides: frames over seconds between them, so
 * the one-second spacing costs no precision. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*swap_fn)(void*);

static swap_fn real_swap;
static FILE* out;
static long frames;
static double next_line;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(void* window) {
    if (!real_swap) real_swap = (swap_fn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real_swap) real_swap(window);
    ++frames;
    const double t = now();
    if (!out) {
        const char* path = getenv("SWAP_COUNT_OUT");
        out = path ? fopen(path, "a") : NULL;
        if (!out) out = stderr;
        next_line = t;
    }
    if (t >= next_line) {
        fprintf(out, "%.4f %ld\n", t, frames);
        fflush(out);
        next_line = t + 1.0;
    }
}
