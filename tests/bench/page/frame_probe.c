// One start of a program, timed from outside on the X server: nothing in the
// program or its page is asked anything while it starts.
//
//   frame_probe capture PREFIX SETTLE_MS COLOURS -- PROGRAM ARGS...
//     starts the program, waits SETTLE_MS after its window appeared and
//     until it shows at least COLOURS colours (a page, not the blank
//     window), then watches it for four seconds and writes what it shows:
//     PREFIX.ppm (the picture) and PREFIX.pgm (the pixels that still change,
//     such as a blinking caret, which the comparison leaves out).
//
//   frame_probe run PREFIX IDLE_MS CLICK_X CLICK_Y LINE -- PROGRAM ARGS...
//     starts the program and prints, as one JSON object:
//       startup  ms from the fork to the first frame on screen equal to
//                PREFIX.ppm (seen through the damage the server reports);
//       peak_kib the peak resident set (VmHWM) of the program and all its
//                descendants IDLE_MS after that frame, and their number;
//                peak_kib_program / _web / _network the same by process;
//       confirm  ms from a click (XTest, at CLICK_X,CLICK_Y in the window;
//                negative: no click) to the first line on the program's
//                standard output that starts with LINE.
//     The program is then ended.
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

enum { kTimeoutMs = 30000 };
// Plainly different pixels a frame may have and still be the settled one.
enum { kTolerance = 64 };

static Display *dpy;
static Window root;
static pid_t child = -1;
static int child_stdout = -1;

static int ignore_error(Display *d, XErrorEvent *e) {
  (void)d, (void)e;
  return 0;
}

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void die(const char *what) {
  fprintf(stderr, "frame_probe: %s\n", what);
  if (child > 0) kill(child, SIGKILL);
  exit(1);
}

static void start(char **argv) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) die("no pipe");
  child = fork();
  if (child < 0) die("cannot fork");
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    execvp(argv[0], argv);
    _exit(127);
  }
  close(out[1]);
  child_stdout = out[0];
  fcntl(child_stdout, F_SETFL, O_NONBLOCK);
}

// The program's top-level window: the one whose _NET_WM_PID is the child.
static Window find_window(Window w, Atom pid_atom) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *value = NULL;
  if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &value) == Success &&
      value) {
    const unsigned long pid = count ? *(unsigned long *)value : 0;
    XFree(value);
    if (pid == (unsigned long)child) return w;
  }
  Window parent, *children = NULL, found = None;
  unsigned int n = 0;
  if (!XQueryTree(dpy, w, &w, &parent, &children, &n)) return None;
  for (unsigned int i = 0; i < n && !found; i++) found = find_window(children[i], pid_atom);
  if (children) XFree(children);
  return found;
}

typedef struct {
  int x, y, width, height;
} Rect;

static Rect where(Window w) {
  XWindowAttributes a;
  Window ignored;
  Rect r = {0, 0, 0, 0};
  if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) return r;
  XTranslateCoordinates(dpy, w, root, 0, 0, &r.x, &r.y, &ignored);
  r.width = a.width, r.height = a.height;
  return r;
}

static Window wait_for_window(void) {
  const Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
  const double end = now_ms() + kTimeoutMs;
  for (;;) {
    Window w = find_window(root, pid_atom);
    if (w && where(w).width > 0) return w;
    if (now_ms() > end) die("the program's window did not appear");
    usleep(2000);
  }
}

// Screen pixels of a rectangle, through shared memory.
typedef struct {
  XImage *image;
  XShmSegmentInfo shm;
} Grabber;

static void grabber_init(Grabber *g, int width, int height) {
  const int screen = DefaultScreen(dpy);
  g->image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), DefaultDepth(dpy, screen), ZPixmap,
                             NULL, &g->shm, width, height);
  if (!g->image) die("no shared-memory image");
  g->shm.shmid = shmget(IPC_PRIVATE, g->image->bytes_per_line * height, IPC_CREAT | 0600);
  g->shm.shmaddr = g->image->data = shmat(g->shm.shmid, NULL, 0);
  g->shm.readOnly = False;
  if (!XShmAttach(dpy, &g->shm)) die("cannot attach shared memory");
  XSync(dpy, False);
  shmctl(g->shm.shmid, IPC_RMID, NULL);
}

static unsigned pixel(const Grabber *g, int x, int y) {
  return *(unsigned *)(g->image->data + y * g->image->bytes_per_line + x * 4) & 0xffffff;
}

static void grab(Grabber *g, Rect r) {
  if (!XShmGetImage(dpy, root, g->image, r.x, r.y, AllPlanes)) die("cannot read the screen");
}

typedef struct {
  int width, height;
  unsigned *rgb;            // the settled picture
  unsigned char *unstable;  // 1 where the picture still changes
} Reference;

static void write_reference(const char *prefix, const Reference *ref) {
  char name[4096];
  snprintf(name, sizeof name, "%s.ppm", prefix);
  FILE *f = fopen(name, "wb");
  if (!f) die("cannot write the picture");
  fprintf(f, "P6\n%d %d\n255\n", ref->width, ref->height);
  for (int i = 0; i < ref->width * ref->height; i++) {
    const unsigned p = ref->rgb[i];
    fputc(p >> 16 & 255, f), fputc(p >> 8 & 255, f), fputc(p & 255, f);
  }
  fclose(f);
  snprintf(name, sizeof name, "%s.pgm", prefix);
  f = fopen(name, "wb");
  if (!f) die("cannot write the mask");
  fprintf(f, "P5\n%d %d\n255\n", ref->width, ref->height);
  for (int i = 0; i < ref->width * ref->height; i++) fputc(ref->unstable[i] ? 255 : 0, f);
  fclose(f);
}

static void read_reference(const char *prefix, Reference *ref) {
  char name[4096];
  int max;
  snprintf(name, sizeof name, "%s.ppm", prefix);
  FILE *f = fopen(name, "rb");
  if (!f || fscanf(f, "P6 %d %d %d", &ref->width, &ref->height, &max) != 3 || fgetc(f) == EOF)
    die("cannot read the picture");
  const int n = ref->width * ref->height;
  ref->rgb = malloc(n * sizeof *ref->rgb);
  ref->unstable = malloc(n);
  for (int i = 0; i < n; i++) {
    const int r = fgetc(f), g = fgetc(f), b = fgetc(f);
    ref->rgb[i] = (unsigned)r << 16 | (unsigned)g << 8 | (unsigned)b;
  }
  fclose(f);
  snprintf(name, sizeof name, "%s.pgm", prefix);
  f = fopen(name, "rb");
  if (!f || fscanf(f, "P5 %*d %*d %d", &max) != 1 || fgetc(f) == EOF) die("cannot read the mask");
  if (fread(ref->unstable, 1, n, f) != (size_t)n) die("short mask");
  fclose(f);
}

static void keep_frame(const Grabber *g, Reference *frame) {
  for (int y = 0; y < frame->height; y++)
    for (int x = 0; x < frame->width; x++) frame->rgb[y * frame->width + x] = pixel(g, x, y);
}

// Pixels that differ plainly from the settled picture, leaving out the
// unstable ones. Edges drawn a fraction of a pixel apart from one start to
// the next differ a little; glyphs of another font, or missing, differ a lot.
static int plainly_different(unsigned a, unsigned b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = (int)(a >> shift & 255) - (int)(b >> shift & 255);
    if (d > 48 || d < -48) return 1;
  }
  return 0;
}

static long difference(const Grabber *g, const Reference *ref) {
  long count = 0;
  for (int y = 0; y < ref->height; y++)
    for (int x = 0; x < ref->width; x++) {
      const int i = y * ref->width + x;
      if (!ref->unstable[i] && plainly_different(pixel(g, x, y), ref->rgb[i])) count++;
    }
  return count;
}

// Lines the program printed, kept whole; true once one starts with `prefix`.
static char printed[1 << 16];
static size_t printed_length;
static int saw_line(const char *prefix) {
  for (;;) {
    const ssize_t n =
        read(child_stdout, printed + printed_length, sizeof printed - 1 - printed_length);
    if (n <= 0) break;
    printed_length += n;
  }
  printed[printed_length] = 0;
  for (const char *line = printed; line && *line;
       line = strchr(line, '\n') ? strchr(line, '\n') + 1 : NULL)
    if (strncmp(line, prefix, strlen(prefix)) == 0 && strchr(line, '\n')) return 1;
  return 0;
}

// Waits for damage on the screen, for the program's output, or for `ms`.
static void wait_events(int ms) {
  struct pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {child_stdout, POLLIN, 0}};
  if (!XPending(dpy)) poll(fds, 2, ms);
}

static void drain_damage(int damage_event, Damage damage, int *damaged) {
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type == damage_event + XDamageNotify) *damaged = 1;
  }
  if (*damaged) XDamageSubtract(dpy, damage, None, None);
}

static void park_pointer(void) {
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), 0, 0, CurrentTime);
  XSync(dpy, False);
}

// Peak resident sets of the child and everything below it.
static int is_descendant(pid_t pid) {
  while (pid > 1) {
    if (pid == child) return 1;
    char name[64], text[1024];
    snprintf(name, sizeof name, "/proc/%d/stat", pid);
    FILE *f = fopen(name, "r");
    if (!f) return 0;
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = 0;
    const char *after = strrchr(text, ')');
    int parent;
    if (!after || sscanf(after + 2, "%*c %d", &parent) != 1) return 0;
    pid = parent;
  }
  return 0;
}

// The peaks summed by kind of process: the program, the engine's web
// process and its network process (the names they give themselves).
enum { kKinds = 3 };
static const char *const kind_names[kKinds] = {"program", "web", "network"};
static long kind_kib[kKinds];

static int kind_of(pid_t pid) {
  char name[64], comm[64] = "";
  snprintf(name, sizeof name, "/proc/%d/comm", pid);
  FILE *f = fopen(name, "r");
  if (f) {
    if (!fgets(comm, sizeof comm, f)) comm[0] = 0;
    fclose(f);
  }
  if (strncmp(comm, "WebKitWebProces", 15) == 0) return 1;
  if (strncmp(comm, "WebKitNetworkPr", 15) == 0) return 2;
  return 0;
}

static long peak_kib(int *processes) {
  long total = 0;
  *processes = 0;
  memset(kind_kib, 0, sizeof kind_kib);
  DIR *proc = opendir("/proc");
  for (struct dirent *e; (e = readdir(proc));) {
    const pid_t pid = atoi(e->d_name);
    if (pid <= 0 || !is_descendant(pid)) continue;
    char name[64], line[256];
    snprintf(name, sizeof name, "/proc/%d/status", pid);
    FILE *f = fopen(name, "r");
    if (!f) continue;
    long kib;
    while (fgets(line, sizeof line, f))
      if (sscanf(line, "VmHWM: %ld", &kib) == 1)
        total += kib, kind_kib[kind_of(pid)] += kib, ++*processes;
    fclose(f);
  }
  closedir(proc);
  return total;
}

static void end_child(void) {
  const double end = now_ms() + 5000;
  int status;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (now_ms() > end) {
      kill(child, SIGTERM);
      waitpid(child, &status, 0);
      break;
    }
    usleep(5000);
  }
}

static int colours_at_least(const Grabber *g, Rect r, int wanted) {
  unsigned seen[64];
  int count = 0;
  for (int y = 0; y < r.height && count < wanted; y++)
    for (int x = 0; x < r.width && count < wanted; x++) {
      const unsigned p = pixel(g, x, y);
      int known = 0;
      for (int i = 0; i < count && !known; i++) known = seen[i] == p;
      if (!known && count < 64) seen[count++] = p;
    }
  return count >= wanted;
}

static void capture(const char *prefix, int settle_ms, int colours, char **argv) {
  park_pointer();
  start(argv);
  const Window w = wait_for_window();
  const double appeared = now_ms();
  const Rect r = where(w);
  Grabber g;
  grabber_init(&g, r.width, r.height);
  const int n = r.width * r.height;
  // Drawn: at least `settle_ms` after the window appeared, showing a page
  // (COLOURS colours at least) rather than the blank window.
  for (;;) {
    grab(&g, where(w));
    if (now_ms() - appeared >= settle_ms && colours_at_least(&g, r, colours)) break;
    if (now_ms() - appeared > 2 * kTimeoutMs) die("the window shows no page");
    usleep(100000);
  }
  // Then frames over four seconds. A frame grabbed while the engine redraws
  // part of the window shows that part torn, so the settled picture is the
  // frame most others nearly equal; pixels that differ among those (a
  // caret's blink) are left out as unstable.
  enum { kFrames = 40, kNear = 2000 };
  unsigned *frames = malloc((size_t)kFrames * n * sizeof *frames);
  for (int k = 0; k < kFrames; k++) {
    grab(&g, where(w));
    for (int y = 0; y < r.height; y++)
      for (int x = 0; x < r.width; x++) frames[(size_t)k * n + y * r.width + x] = pixel(&g, x, y);
    usleep(100000);
  }
  unsigned char near[kFrames][kFrames];
  int best = 0, best_count = -1;
  for (int a = 0; a < kFrames; a++) {
    int count = 0;
    for (int b = 0; b < kFrames; b++) {
      long differ = 0;
      for (int i = 0; i < n && differ <= kNear; i++)
        differ += frames[(size_t)a * n + i] != frames[(size_t)b * n + i];
      near[a][b] = differ <= kNear;
      count += near[a][b];
    }
    if (count > best_count) best = a, best_count = count;
  }
  Reference ref = {r.width, r.height, frames + (size_t)best * n, calloc(n, 1)};
  for (int b = 0; b < kFrames; b++)
    if (near[best][b])
      for (int i = 0; i < n; i++)
        if (frames[(size_t)b * n + i] != ref.rgb[i]) ref.unstable[i] = 1;
  write_reference(prefix, &ref);
  long unstable = 0;
  for (int i = 0; i < n; i++) unstable += ref.unstable[i];
  printf("{\"width\":%d,\"height\":%d,\"unstable\":%ld,\"agreeing\":%d}\n", r.width, r.height,
         unstable, best_count);
  kill(child, SIGTERM);
  end_child();
}

static void run(const char *prefix, int idle_ms, int click_x, int click_y, const char *line,
                char **argv) {
  Reference ref;
  read_reference(prefix, &ref);
  int damage_event, damage_error;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) die("no DAMAGE extension");
  const Damage damage = XDamageCreate(dpy, root, XDamageReportNonEmpty);
  park_pointer();

  const double forked = now_ms();
  start(argv);
  const Window w = wait_for_window();
  Grabber g;
  grabber_init(&g, ref.width, ref.height);
  long best = -1;
  double shown = 0;
  Reference closest = {ref.width, ref.height, calloc(ref.width * ref.height, sizeof(unsigned)),
                       ref.unstable};
  int damaged = 1;
  while (!shown) {
    if (now_ms() - forked > kTimeoutMs) {
      char name[4096];
      snprintf(name, sizeof name, "%s.closest", prefix);
      write_reference(name, &closest);
      fprintf(stderr,
              "frame_probe: no frame matched; the closest (%s.ppm) differed in %ld pixels\n", name,
              best);
      die("timed out");
    }
    if (damaged) {
      damaged = 0;
      const Rect r = where(w);
      if (r.width == ref.width && r.height == ref.height) {
        grab(&g, r);
        const long diff = difference(&g, &ref);
        if (best < 0 || diff < best) {
          best = diff;
          keep_frame(&g, &closest);
        }
        if (diff <= kTolerance) shown = now_ms();
      }
      continue;
    }
    wait_events(50);
    drain_damage(damage_event, damage, &damaged);
  }

  const double idle_end = now_ms() + idle_ms;
  while (now_ms() < idle_end) usleep(5000);
  int processes;
  const long peak = peak_kib(&processes);

  double confirm = -1;
  if (click_x >= 0) {
    const Rect r = where(w);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), r.x + click_x, r.y + click_y, CurrentTime);
    XSync(dpy, False);
    // Hovering starts the button's transition; let it end as a user's would.
    usleep(400000);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    const double clicked = now_ms();
    while (!saw_line(line)) {
      if (now_ms() - clicked > kTimeoutMs) die("no line after the click");
      struct pollfd fd = {child_stdout, POLLIN, 0};
      poll(&fd, 1, 50);
    }
    confirm = now_ms() - clicked;
  }
  printf("{\"startup\":%.1f,\"confirm\":%.1f,\"peak_kib\":%ld,\"processes\":%d", shown - forked,
         confirm, peak, processes);
  for (int k = 0; k < kKinds; k++) printf(",\"peak_kib_%s\":%ld", kind_names[k], kind_kib[k]);
  printf("}\n");
  // Measured: whatever the program does next is not timed.
  kill(child, SIGTERM);
  end_child();
}

int main(int argc, char **argv) {
  int dash = 1;
  while (dash < argc && strcmp(argv[dash], "--") != 0) dash++;
  if (dash + 1 >= argc || dash < 2) {
    fprintf(stderr, "usage: see the head of frame_probe.c\n");
    return 2;
  }
  dpy = XOpenDisplay(NULL);
  if (!dpy) die("no display");
  // Windows of other programs may go while the tree is walked.
  XSetErrorHandler(ignore_error);
  root = DefaultRootWindow(dpy);
  signal(SIGPIPE, SIG_IGN);
  char **program = argv + dash + 1;
  if (strcmp(argv[1], "capture") == 0 && dash == 5)
    capture(argv[2], atoi(argv[3]), atoi(argv[4]), program);
  else if (strcmp(argv[1], "run") == 0 && dash == 7)
    run(argv[2], atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), argv[6], program);
  else
    die("bad arguments");
  return 0;
}
