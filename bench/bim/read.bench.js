// Speed of reading an IFC model: the whole reading (elements, quantities, properties, geometry with
// metrics, as on the reader worker) against web-ifc's own open + stream of the same file, measured
// in the same run, each in a fresh Node process so that its peak memory is its own: the mean of
// three runs after a first one, wall clock and processor time, the two readings taken in turns and
// the better of two such rounds kept (a busy machine only ever adds time). Models: the sample house
// and a generated model of 20,000 elements. Goal: ≤ 1.3×.
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as W from 'web-ifc';
import { ifcModel } from '../../tests/fixtures/ifc/model.js';
import { readIfc } from '../../ui/bim/core/ifc-read.js';

const SELF = fileURLToPath(import.meta.url);
const RUNS = 3;
const ROUNDS = 2;

/** `n` elements: storeys of a grid of columns, beams, walls and slabs with materials and quantities. */
function generated(n) {
  const m = ifcModel({ name: 'besar.ifc', units: 'mm' });
  const perStorey = 1000;
  let made = 0;
  for (let s = 0; made < n; s++) {
    const st = m.storey(`Lantai ${s + 1}`, s * 3.5);
    for (let i = 0; i < perStorey && made < n; i++, made++) {
      const x = (i % 40) * 4, y = Math.floor(i / 40) * 4;
      const kind = i % 4;
      if (kind === 0) {
        m.element('IfcColumn', { storey: st, name: 'Kolom K1', box: [x, y, 0, 0.3, 0.3, 3.5], material: 'Beton K-300',
          type: { cls: 'IfcColumnType', name: 'K1 30/30' }, qto: { Qto_ColumnBaseQuantities: [['NetVolume', 'V', 0.315]] } });
      } else if (kind === 1) {
        m.element('IfcBeam', { storey: st, name: 'Balok B1', box: [x, y, 3.1, 4, 0.2, 0.4], material: 'Beton K-300',
          type: { cls: 'IfcBeamType', name: 'B1 20/40' } });
      } else if (kind === 2) {
        m.element('IfcWall', { storey: st, name: 'Dinding', box: [x, y + 1, 0, 3.5, 0.15, 3], material: 'Bata Merah',
          psets: { Pset_WallCommon: { IsExternal: false } }, qto: { Qto_WallBaseQuantities: [['NetSideArea', 'A', 10.5]] } });
      } else {
        m.element('IfcSlab', { storey: st, name: 'Pelat', box: [x, y, 3.38, 4, 4, 0.12], pdt: 'FLOOR', material: 'Beton K-300' });
      }
    }
  }
  return m.text();
}

async function child(mode, file) {
  const api = new W.IfcAPI();
  await api.Init(undefined, true);
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF);
  const bytes = new Uint8Array(readFileSync(file));
  const once = () => {
    if (mode === 'base') {
      const model = api.OpenModel(bytes, { COORDINATE_TO_ORIGIN: true });
      let n = 0;
      api.StreamAllMeshes(model, (mesh) => {
        const gs = mesh.geometries;
        for (let i = 0; i < gs.size(); i++) {
          const g = api.GetGeometry(model, gs.get(i).geometryExpressID);
          api.GetVertexArray(g.GetVertexData(), g.GetVertexDataSize()).slice();
          api.GetIndexArray(g.GetIndexData(), g.GetIndexDataSize()).slice();
          g.delete?.();
        }
        n++;
      });
      api.CloseModel(model);
      return n;
    }
    let n = 0;
    readIfc(api, W, bytes, (m) => { if (m.t === 'meta') n = m.data.elements.length; });
    return n;
  };
  once();
  const t0 = process.hrtime.bigint();
  const c0 = process.cpuUsage();
  let n = 0;
  for (let i = 0; i < RUNS; i++) n = once();
  const ms = Number(process.hrtime.bigint() - t0) / 1e6 / RUNS;
  const c = process.cpuUsage(c0);
  console.log(JSON.stringify({ ms, cpu: (c.user + c.system) / 1000 / RUNS, n, rss: process.resourceUsage().maxRSS / 1024 }));
}

function measureOnce(mode, file) {
  const r = spawnSync(process.execPath, [SELF, mode, file], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(r.stderr);
  return JSON.parse(r.stdout.trim().split('\n').pop());
}

/** Both readings, taken in turns (base, ours, base, ours …) so that a change of load hits both. */
function measure(file) {
  const best = {};
  for (let round = 0; round < ROUNDS; round++) {
    for (const mode of ['base', 'read']) {
      const r = measureOnce(mode, file);
      const b = best[mode];
      best[mode] = b ? { ms: Math.min(b.ms, r.ms), cpu: Math.min(b.cpu, r.cpu), n: r.n, rss: Math.max(b.rss, r.rss) } : r;
    }
  }
  return best;
}

if (process.argv[2]) {
  await child(process.argv[2], process.argv[3]);
} else {
  const dir = mkdtempSync(join(tmpdir(), 'bim-bench-'));
  const big = join(dir, 'besar.ifc');
  writeFileSync(big, generated(20000));
  try {
    for (const [name, file] of [['sample house', join(SELF, '..', '..', '..', 'ui', 'contoh', 'rumah-dua-lantai.ifc')], ['20,000 elements', big]]) {
      const { base, read: ours } = measure(file);
      const ratio = ours.ms / base.ms;
      console.log(`bim read, ${name}: ${ours.n} elements in ${ours.ms.toFixed(1)} ms (${Math.round(ours.n / (ours.ms / 1000))} elements/s), `
        + `web-ifc open + stream ${base.ms.toFixed(1)} ms → ${ratio.toFixed(2)}× (goal ≤ 1.3×); `
        + `processor time ${ours.cpu.toFixed(1)} ms against ${base.cpu.toFixed(1)} ms → ${(ours.cpu / base.cpu).toFixed(2)}×; `
        + `peak memory ${ours.rss.toFixed(0)} MiB (web-ifc alone ${base.rss.toFixed(0)} MiB)`);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  console.log(`load average ${loadavg().map((v) => v.toFixed(2)).join(' ')}`);
}
