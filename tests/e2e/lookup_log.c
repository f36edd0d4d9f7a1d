// A test shim preloaded into the program and the engine's processes: each
// host name looked up through getaddrinfo is appended, one per line, to the
// file that QUILLARY_LOOKUP_LOG names, and then looked up as usual. So a
// test sees every name look-up, also one that opens no connection.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*lookup_fn)(const char*, const char*, const struct addrinfo*, struct addrinfo**);

static void note(const char* node) {
  const char* log = getenv("QUILLARY_LOOKUP_LOG");
  if (!log || !node) return;
  const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // One write per line, so lines of several processes never interleave.
  char line[1024];
  const size_t length = strnlen(node, sizeof line - 1);
  memcpy(line, node, length);
  line[length] = '\n';
  (void)!write(fd, line, length + 1);
  close(fd);
}

int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                struct addrinfo** result) {
  static lookup_fn real;
  if (!real) real = (lookup_fn)dlsym(RTLD_NEXT, "getaddrinfo");
  note(node);
  return real(node, service, hints, result);
}
