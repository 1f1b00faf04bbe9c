// The operations of bench_bfn, run on break_infinity.js over the very same operands, beside
// bench_bfn's own figures with the ratio of the two.
// Usage: node peer.js BENCH_BFN VALUES_JSON NODE_MODULES_DIR [ROUNDS]
//
// The machine may be shared, and a processor's speed can halve from one second to the next when
// another tenant's work lands on its sibling. So the two sides are measured in pairs close in time:
// for each operation and round, a short bench_bfn run of that operation, the same loop here twice,
// and bench_bfn again; each round gives one ratio, and the median of the rounds' ratios is reported
// with the lowest.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const [bench, valuesPath, modulesDir, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg ?? 9);
const Decimal = require(path.join(path.resolve(modulesDir), 'break_infinity.js'));
const values = JSON.parse(fs.readFileSync(valuesPath, 'utf8'));
const a = values.a.map((v) => new Decimal(v));
const b = values.b.map((v) => new Decimal(v));
const text = values.text.map((v) => new Decimal(v));
const count = a.length;

const median = (runs) => {
  const sorted = [...runs].sort((x, y) => x - y);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The sink keeps results from being thrown away.
let sink = 0;
// Repetitions of the loop that last about 20 ms, after a warm-up long enough for the JIT to settle.
function calibrate(loop) {
  for (let i = 0; i < 200; ++i) sink += loop();
  let reps = 1;
  for (;;) {
    const start = process.hrtime.bigint();
    for (let r = 0; r < reps; ++r) sink += loop();
    if (Number(process.hrtime.bigint() - start) > 2e7) return reps;
    reps *= 2;
  }
}
// Nanoseconds per operation, the median of three timed runs.
function measure(loop, reps) {
  const runs = [];
  for (let run = 0; run < 3; ++run) {
    const start = process.hrtime.bigint();
    for (let r = 0; r < reps; ++r) sink += loop();
    runs.push(Number(process.hrtime.bigint() - start) / (reps * count));
  }
  return median(runs);
}

// bench_bfn's nanoseconds per operation for one benchmark, the median of three runs. Its
// items_per_second counts processor time; this side is timed by the clock on the wall, so ours is
// scaled to the wall as well.
function ours(benchmark) {
  const filter = '^' + benchmark + '$';
  const run = spawnSync(bench, ['--benchmark_filter=' + filter, '--benchmark_repetitions=3',
    '--benchmark_min_time=0.02', '--benchmark_format=json'], { encoding: 'utf8' });
  if (run.status !== 0 || !run.stdout) throw new Error(bench + ' failed: ' + run.stderr);
  const ns = JSON.parse(run.stdout).benchmarks
    .filter((r) => r.run_type === 'iteration' && r.items_per_second)
    .map((r) => (1e9 / r.items_per_second) * (r.real_time / r.cpu_time));
  if (ns.length === 0) throw new Error('bench_bfn reported no ' + benchmark);
  return median(ns);
}

const operations = [
  ['add', 'BM_BFNAdd', () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].add(b[i]).exponent;
    return s;
  }],
  ['multiply', 'BM_BFNMultiply', () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].mul(b[i]).exponent;
    return s;
  }],
  ['compare', 'BM_BFNCompare', () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].lt(b[i]) ? 1 : 0;
    return s;
  }],
  ['text', 'BM_BFNToString', () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += text[i].toString().length;
    return s;
  }],
];
for (const power of values.powers) {
  operations.push(['pow ' + power, 'BM_BFNPow/' + power, () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].pow(power).exponent;
    return s;
  }]);
}

const rows = [['operation', 'Tolvane BFN ns', 'break_infinity.js ns', 'ratio (median of rounds)', 'lowest round']];
const verdict = (ratio) => (ratio >= 1 ? ratio.toFixed(1) + 'x faster' : (1 / ratio).toFixed(1) + 'x slower');
for (const [name, benchmark, loop] of operations) {
  const reps = calibrate(loop);
  const mine = [], theirs = [], ratios = [];
  for (let round = 0; round < rounds; ++round) {
    // Ours, theirs, theirs, ours: a change of speed during the round falls on both sides alike.
    const m1 = ours(benchmark);
    const t1 = measure(loop, reps);
    const t2 = measure(loop, reps);
    const m2 = ours(benchmark);
    const m = (m1 + m2) / 2, t = (t1 + t2) / 2;
    mine.push(m);
    theirs.push(t);
    ratios.push(t / m);
  }
  // Median (best) of each side's rounds.
  const cell = (runs) => median(runs).toFixed(1) + ' (' + Math.min(...runs).toFixed(1) + ')';
  rows.push([name, cell(mine), cell(theirs), verdict(median(ratios)), verdict(Math.min(...ratios))]);
}
const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
for (const row of rows) console.log(row.map((cell, c) => cell.padEnd(widths[c])).join('  '));
if (sink === 0.5) console.log('');  // never true; the sink must be read
