/* Preloaded into a program under measurement: the first SDL_RenderPresent writes one byte
   to the descriptor named by SC_FIRST_PRESENT_FD and ends the process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
  void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (real) real(renderer);
  const char* fd = getenv("SC_FIRST_PRESENT_FD");
  if (fd) {
    char b = 1;
    if (write(atoi(fd), &b, 1) != 1) _exit(3);
    _exit(0);
  }
}
