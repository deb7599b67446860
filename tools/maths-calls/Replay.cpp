// Reads the recorder's lines ("name hex-args") on standard input and writes
// each with the bits of the result this platform's maths library gives
// ("name hex-args = hex-result"), so two platforms' outputs can be compared
// line by line. Built natively, for aarch64 and with Emscripten.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

float F(std::uint64_t bits) {
    const auto u = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
double D(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
std::uint64_t Bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

// The result's bits; sincosf gives both halves.
std::string Evaluate(const std::string& fn, std::uint64_t a, std::uint64_t b) {
    char out[64];
    auto hex = [&](std::uint64_t v) { std::snprintf(out, sizeof out, "%llx", static_cast<unsigned long long>(v)); return std::string(out); };
    // volatile arguments keep the compiler from folding or fusing anything here.
    volatile float fa = F(a), fb = F(b);
    volatile double da = D(a), db = D(b);
    if (fn == "sinf") return hex(Bits(sinf(fa)));
    if (fn == "cosf") return hex(Bits(cosf(fa)));
    if (fn == "sincosf") return hex(Bits(sinf(fa))) + "," + hex(Bits(cosf(fa)));
    if (fn == "tanf") return hex(Bits(tanf(fa)));
    if (fn == "atan2f") return hex(Bits(atan2f(fa, fb)));
    if (fn == "atanf") return hex(Bits(atanf(fa)));
    if (fn == "acosf") return hex(Bits(acosf(fa)));
    if (fn == "asinf") return hex(Bits(asinf(fa)));
    if (fn == "expf") return hex(Bits(expf(fa)));
    if (fn == "powf") return hex(Bits(powf(fa, fb)));
    if (fn == "logf") return hex(Bits(logf(fa)));
    if (fn == "fmodf") return hex(Bits(fmodf(fa, fb)));
    if (fn == "sin") return hex(Bits(std::sin(da)));
    if (fn == "cos") return hex(Bits(std::cos(da)));
    if (fn == "atan2") return hex(Bits(std::atan2(da, db)));
    if (fn == "exp") return hex(Bits(std::exp(da)));
    if (fn == "pow") return hex(Bits(std::pow(da, db)));
    if (fn == "log") return hex(Bits(std::log(da)));
    return "?";
}

}  // namespace

int main() {
    char name[16];
    unsigned long long a = 0, b = 0;
    while (std::scanf("%15s %llx %llx", name, &a, &b) == 3) {
        std::printf("%s %llx %llx = %s\n", name, a, b, Evaluate(name, a, b).c_str());
    }
    return 0;
}
