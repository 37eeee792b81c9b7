// Timing helpers of the benchmarks: medians of wall time and processor time per call.

const sorted = (xs) => [...xs].sort((a, b) => a - b);
export const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];

/** Median wall time of `runs` calls of fn, in milliseconds. */
export function medianMs(fn, runs) {
  const t = [];
  for (let i = 0; i < runs; i++) {
    const t0 = process.hrtime.bigint();
    fn();
    t.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return median(t);
}

/**
 * Processor time per call over a batch of `runs` calls, in milliseconds: on a shared machine the
 * wall time also counts the time spent waiting for a core.
 */
export function cpuMsPerCall(fn, runs) {
  const c0 = process.cpuUsage();
  for (let i = 0; i < runs; i++) fn();
  const c = process.cpuUsage(c0);
  return (c.user + c.system) / 1000 / runs;
}
