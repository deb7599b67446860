#pragma once
// The float maths functions of the whole process: sine, cosine, tangent,
// arc tangent, arc sine, arc cosine, exponential and power, computed by this
// code alone from IEEE additions, multiplications, divisions and square roots
// in double precision, so they give the same bits on every processor and in
// the browser. The C library's versions do not: of the calls a race makes,
// aarch64's differ from amd64's in one of some 7,000 and the browser's in one
// of some 700, by one unit in the last place, enough to change its events.
//
// PortableMaths.cpp also defines the C names (sinf, cosf, sincosf, tanf,
// atanf, atan2f, asinf, acosf, expf, powf): a definition in the executable
// takes the place of the C library's for every caller in the process, the
// physics library and GLM included. Each result is within one unit in the
// last place of the exact value (nearly always the nearest float).
namespace engine::portable {

float Sin(float x);
float Cos(float x);
void SinCos(float x, float* sine, float* cosine);
float Tan(float x);
float Atan(float x);
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);
float Exp(float x);
float Pow(float x, float y);

}  // namespace engine::portable
