// How both builds time a paint, with the same clock and the same rule, so
// that their figures can be divided: paints in batches that last about a
// sample's time, the median of the samples; or, for a paint that is never
// repeated, that one paint alone.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

struct Sampling {
  int samples = 5;
  double sampleSeconds = 0.05;
};

template <class Paint>
double MicrosOfOne(Paint &&paint) {
  const auto from = std::chrono::steady_clock::now();
  paint();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
}

template <class Fixture>
double MicrosOfBatch(Fixture &fixture, long batch) {
  return MicrosOfOne([&] {
    for (long i = 0; i < batch; ++i) fixture.Paint();
  });
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Paints per sample, doubling until a batch lasts a quarter of a sample.
template <class Fixture>
long BatchSize(Fixture &fixture, double sampleSeconds) {
  for (long batch = 1;; batch *= 2) {
    const double spent = MicrosOfBatch(fixture, batch) * 1e-6;
    if (spent >= sampleSeconds / 4 || batch >= (1L << 24))
      return std::max(1L, long(sampleSeconds / std::max(spent / double(batch), 1e-9)));
  }
}

// The median microseconds of one paint; the fixture has painted once.
template <class Fixture>
double MedianPaintMicros(Fixture &fixture, const Sampling &sampling) {
  const long batch = BatchSize(fixture, sampling.sampleSeconds);
  std::vector<double> perPaint;
  for (int s = 0; s < sampling.samples; ++s) perPaint.push_back(MicrosOfBatch(fixture, batch) / double(batch));
  return Median(perPaint);
}

}  // namespace bench
