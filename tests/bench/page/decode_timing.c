// Preloaded into one real start of the program: times each Brotli decode of
// an asset as the page asks for it, and appends "BYTES MICROSECONDS" per
// decode to the file named by QUILLARY_BENCH_DECODE_LOG. The engine's own
// processes inherit the preload (they decode woff2 fonts with Brotli); only
// the program's decodes are logged.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <brotli/decode.h>

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

BrotliDecoderResult BrotliDecoderDecompress(size_t encoded_size, const uint8_t *encoded,
                                            size_t *decoded_size, uint8_t *decoded) {
  static BrotliDecoderResult (*real)(size_t, const uint8_t *, size_t *, uint8_t *);
  if (!real) real = dlsym(RTLD_NEXT, "BrotliDecoderDecompress");
  const double started = now_us();
  const BrotliDecoderResult result = real(encoded_size, encoded, decoded_size, decoded);
  const double took = now_us() - started;
  const char *log = getenv("QUILLARY_BENCH_DECODE_LOG");
  const int engine = strncmp(program_invocation_short_name, "WebKit", 6) == 0;
  FILE *f = log && !engine ? fopen(log, "a") : NULL;
  if (f) {
    fprintf(f, "%zu %.0f\n", *decoded_size, took);
    fclose(f);
  }
  return result;
}
