// The BIM workspace on a model of 20,000 elements (20 storeys, 8 work categories, 25 types each, so
// that the bill has hundreds of groups): loading the stored model with its rebuild (refinement,
// derived site works, groups, validation, RAB plan) and the bill's summaries of every group (lines,
// values, cost, RAB status) as one drawing of the BOQ tab computes them. Median of 3 runs.
import { median } from '../lib/timing.js';
import { loadavg } from 'node:os';
import { createState, loadState, groupSum } from '../../ui/bim/workspace/state.js';
import { shippedTrx } from '../../tests/ui/bim/workspace/house.js';

const RUNS = 3;
const N = 20000;
const KINDS = [['IfcColumn', 'Kolom', 0.3, 3, 0.3], ['IfcBeam', 'Balok', 4, 0.4, 0.2], ['IfcWall', 'Dinding', 4, 3, 0.15],
  ['IfcSlab', 'Pelat lantai', 4, 0.12, 4], ['IfcFooting', 'Pondasi telapak', 1, 0.3, 1], ['IfcDoor', 'Pintu', 0.9, 2.1, 0.05],
  ['IfcWindow', 'Jendela', 1.2, 1.2, 0.05], ['IfcCovering', 'Plafon', 4, 0.01, 4]];

function model() {
  const storeys = Array.from({ length: 20 }, (_, i) => ({ id: 1e6 + i, name: `Lantai ${i + 1}`, elev: i * 3.5 }));
  const elements = [];
  for (let k = 0; k < N; k++) {
    const [cls, kat, dx, dy, dz] = KINDS[k % KINDS.length];
    const s = storeys[Math.floor(k / (N / 20))];
    const x = (k % 100) * 5, z = Math.floor((k % 1000) / 100) * 5, y = s.elev;
    const V = dx * dy * dz;
    elements.push({
      id: k + 1, gid: `G${k}`, cls, kat, name: `${kat} ${k}`, type: `${kat} tipe ${Math.floor(k / KINDS.length) % 25}`, mat: 'Beton',
      storey: s.id, q: [], g: { V, As: 2 * (dx + dz) * dy, At: dx * dz, Ab: dx * dz, dx, dy, dz, min: [x, y, z], max: [x + dx, y + dy, z + dz], open: false },
    });
  }
  return { storeys, elements };
}

const { storeys, elements } = model();
const entries = Object.entries({ model: { file: 'besar.ifc' }, storeys, elements })
  .map(([key, v]) => ({ ns: 'bim', key, value: JSON.stringify(v) }));
const load = [], bill = [];
let groups = 0;
for (let run = 0; run < RUNS; run++) {
  const st = createState(() => shippedTrx());
  let t0 = performance.now();
  loadState(st, entries);
  load.push(performance.now() - t0);
  t0 = performance.now();
  for (const g of st.groups) groupSum(st, g);
  bill.push(performance.now() - t0);
  groups = st.groups.length;
}
console.log(`Ruang kerja BIM, ${N} elemen, ${groups} grup: muat + bangun ulang ${Math.round(median(load))} ms, ringkasan BOQ semua grup ${Math.round(median(bill))} ms (median ${RUNS}×; beban ${loadavg()[0].toFixed(2)})`);
