// The operations of bench_bfn, run on break_infinity.js over the very same operands, printed beside
// bench_bfn's own figures with the ratio of the two.
// Usage: node peer.js VALUES_JSON BENCH_BFN_JSON NODE_MODULES_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const [valuesPath, oursPath, modulesDir] = process.argv.slice(2);
const Decimal = require(path.join(path.resolve(modulesDir), 'break_infinity.js'));
const values = JSON.parse(fs.readFileSync(valuesPath, 'utf8'));
const a = values.a.map((v) => new Decimal(v));
const b = values.b.map((v) => new Decimal(v));
const text = values.text.map((v) => new Decimal(v));
const count = a.length;

// Nanoseconds per operation: the loop over all operands, repeated until a run lasts 30 ms, after a
// warm-up long enough for the JIT to settle; 15 runs, as for bench_bfn, of which the median and the
// best are reported, so that other work on the shared machine counts as little as it can on either
// side. The sink keeps results from being thrown away.
let sink = 0;
const median = (runs) => {
  const sorted = [...runs].sort((x, y) => x - y);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
function measure(loop) {
  for (let i = 0; i < 200; ++i) sink += loop();
  let reps = 1;
  for (;;) {
    const start = process.hrtime.bigint();
    for (let r = 0; r < reps; ++r) sink += loop();
    if (Number(process.hrtime.bigint() - start) > 3e7) break;
    reps *= 2;
  }
  const runs = [];
  for (let run = 0; run < 15; ++run) {
    const start = process.hrtime.bigint();
    for (let r = 0; r < reps; ++r) sink += loop();
    runs.push(Number(process.hrtime.bigint() - start) / (reps * count));
  }
  return runs;
}

const peer = {
  add: () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].add(b[i]).exponent;
    return s;
  },
  multiply: () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].mul(b[i]).exponent;
    return s;
  },
  compare: () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].lt(b[i]) ? 1 : 0;
    return s;
  },
  text: () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += text[i].toString().length;
    return s;
  },
};
for (const power of values.powers) {
  peer['pow ' + power] = () => {
    let s = 0;
    for (let i = 0; i < count; ++i) s += a[i].pow(power).exponent;
    return s;
  };
}

// bench_bfn's names for the same operations.
const ours = {};
const names = { BM_BFNAdd: 'add', BM_BFNMultiply: 'multiply', BM_BFNCompare: 'compare', BM_BFNToString: 'text' };
for (const run of JSON.parse(fs.readFileSync(oursPath, 'utf8')).benchmarks) {
  const pow = /^BM_BFNPow\/(\d+)$/.exec(run.name);
  const name = pow ? 'pow ' + pow[1] : names[run.name];
  // items_per_second counts processor time; the node side is timed by the clock on the wall, so
  // ours is scaled to the wall as well: a busy machine then slows both sides alike.
  if (name && run.run_type === 'iteration' && run.items_per_second)
    (ours[name] ??= []).push((1e9 / run.items_per_second) * (run.real_time / run.cpu_time));
}

const rows = [['operation', 'Tolvane BFN ns', 'break_infinity.js ns', 'ratio of medians', 'of bests']];
const verdict = (ratio) => (ratio >= 1 ? ratio.toFixed(1) + 'x faster' : (1 / ratio).toFixed(1) + 'x slower');
for (const [name, loop] of Object.entries(peer)) {
  const theirs = measure(loop);
  const mine = ours[name];
  if (mine === undefined) throw new Error('bench_bfn reported no ' + name);
  // Median (best) of each side's runs.
  const cell = (runs) => median(runs).toFixed(1) + ' (' + Math.min(...runs).toFixed(1) + ')';
  rows.push([name, cell(mine), cell(theirs), verdict(median(theirs) / median(mine)),
    verdict(Math.min(...theirs) / Math.min(...mine))]);
}
const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
for (const row of rows) console.log(row.map((cell, c) => cell.padEnd(widths[c])).join('  '));
if (sink === 0.5) console.log('');  // never true; the sink must be read
