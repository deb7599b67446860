// Preloaded into a headless race (LD_PRELOAD): every call of the maths
// library's transcendental functions goes through here to the real one, and
// each distinct (function, arguments) is written once, at exit, to the file
// $KESTROVA_MATHS_CALLS as lines "name hex-args". The replayer evaluates them
// again on another platform.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Each wrapper turns its arguments into raw bits, hands them to a shared hash table with its
// function number, then returns the real function's result, so the race computes what it would
// without the recorder. The table is allocated on the first call and keeps one entry per distinct
// key. A destructor writes it out when the process ends normally, in slot order rather than call
// order.
enum { F_SINF, F_COSF, F_SINCOSF, F_TANF, F_ATAN2F, F_ATANF, F_ACOSF, F_ASINF, F_EXPF, F_POWF, F_LOGF, F_FMODF,
       F_SIN, F_COS, F_ATAN2, F_EXP, F_POW, F_LOG, F_COUNT };
// Indexed by the enum, so both lists must keep the same order; the replayer matches these exact
// strings.
static const char* const NAMES[F_COUNT] = {"sinf", "cosf", "sincosf", "tanf", "atan2f", "atanf", "acosf", "asinf",
                                           "expf", "powf", "logf", "fmodf", "sin", "cos", "atan2", "exp", "pow", "log"};

// Open addressing over (function, a, b); a slot whose key is 0 is empty.
#define SLOTS (1u << 23)
// used marks a filled slot, not the key: sinf(0.0f) has fn, a and b all 0.
typedef struct { uint64_t a, b; uint32_t fn; uint32_t used; } Slot;
static Slot* table;
static unsigned long distinct, dropped;

static void Remember(uint32_t fn, uint64_t a, uint64_t b) {
    if (!table) {
        table = calloc(SLOTS, sizeof(Slot));
        if (!table) return;
    }
    // The low 23 bits pick the first slot, and the mask below wraps a probe from the last slot to
    // slot 0.
    uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ fn;
    for (uint32_t probe = 0; probe < 64; ++probe) {
        Slot* s = &table[(h + probe) & (SLOTS - 1)];
        // Entries are never removed, so the first free slot proves the key is new.
        if (!s->used) {
            *s = (Slot){a, b, fn, 1};
            ++distinct;
            return;
        }
        if (s->fn == fn && s->a == a && s->b == b) return;
    }
    // Counts calls, not distinct keys: a repeat that finds its 64 slots taken counts again.
    ++dropped;
}

__attribute__((destructor)) static void Write(void) {
    const char* path = getenv("KESTROVA_MATHS_CALLS");
    if (!path || !table) return;
    FILE* out = fopen(path, "w");
    if (!out) return;
    for (uint32_t i = 0; i < SLOTS; ++i) {
        if (table[i].used) fprintf(out, "%s %llx %llx\n", NAMES[table[i].fn], (unsigned long long)table[i].a,
                                   (unsigned long long)table[i].b);
    }
    if (dropped) fprintf(stderr, "maths-calls: %lu calls not recorded (table full)\n", dropped);
    fclose(out);
}

static uint64_t Bits(double x) { uint64_t u; memcpy(&u, &x, 8); return u; }
static uint64_t BitsF(float x) { uint32_t u; memcpy(&u, &x, 4); return u; }
// RTLD_NEXT finds the definition after this library; calling fn by name would re-enter the
// wrapper. The static pointer keeps the lookup to the first call.
#define REAL(fn) static __typeof__(&fn) real; if (!real) real = (__typeof__(&fn))dlsym(RTLD_NEXT, #fn)

float sinf(float x) { REAL(sinf); Remember(F_SINF, BitsF(x), 0); return real(x); }
float cosf(float x) { REAL(cosf); Remember(F_COSF, BitsF(x), 0); return real(x); }
void sincosf(float x, float* s, float* c) {
    REAL(sincosf); Remember(F_SINCOSF, BitsF(x), 0); real(x, s, c);
}
float tanf(float x) { REAL(tanf); Remember(F_TANF, BitsF(x), 0); return real(x); }
// y goes first, as the replayer passes a and b in that order.
float atan2f(float y, float x) { REAL(atan2f); Remember(F_ATAN2F, BitsF(y), BitsF(x)); return real(y, x); }
float atanf(float x) { REAL(atanf); Remember(F_ATANF, BitsF(x), 0); return real(x); }
float acosf(float x) { REAL(acosf); Remember(F_ACOSF, BitsF(x), 0); return real(x); }
float asinf(float x) { REAL(asinf); Remember(F_ASINF, BitsF(x), 0); return real(x); }
float expf(float x) { REAL(expf); Remember(F_EXPF, BitsF(x), 0); return real(x); }
float powf(float x, float y) { REAL(powf); Remember(F_POWF, BitsF(x), BitsF(y)); return real(x, y); }
float logf(float x) { REAL(logf); Remember(F_LOGF, BitsF(x), 0); return real(x); }
float fmodf(float x, float y) { REAL(fmodf); Remember(F_FMODF, BitsF(x), BitsF(y)); return real(x, y); }
double sin(double x) { REAL(sin); Remember(F_SIN, Bits(x), 0); return real(x); }
double cos(double x) { REAL(cos); Remember(F_COS, Bits(x), 0); return real(x); }
double atan2(double y, double x) { REAL(atan2); Remember(F_ATAN2, Bits(y), Bits(x)); return real(y, x); }
double exp(double x) { REAL(exp); Remember(F_EXP, Bits(x), 0); return real(x); }
double pow(double x, double y) { REAL(pow); Remember(F_POW, Bits(x), Bits(y)); return real(x, y); }
double log(double x) { REAL(log); Remember(F_LOG, Bits(x), 0); return real(x); }
