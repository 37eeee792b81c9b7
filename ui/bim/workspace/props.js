// The shell's property panel for the BIM workspace: the picked element, else the active group,
// else the model with its BOQ counts and its elements per storey.

import { groupValue } from '../core/groups.js';
import { fq, fxd } from '../../legacy/core/estimate/num.js';
import { groupSum, mappingOf, modelSummary } from './state.js';

const Q_UNIT = { V: 'm³', A: 'm²', L: 'm', W: 'kg' };
/** The quantities a group shows, with their units. */
const GROUP_Q = [['Volume', 'vol', 'm³'], ['Luas', 'area', 'm²'], ['Panjang', 'len', 'm'], ['Berat', 'wt', 'kg'], ['Jumlah', 'cnt', 'bh']];

/** The length unit of a model as the user reads it. */
export function unitText(units) {
  if (!units) return '';
  if (units.len === 0.001) return 'milimeter';
  if (units.len === 1) return 'meter';
  return `× ${fxd(units.len, 4)}`;
}

const dl = (esc, pairs) => `<dl>${pairs.map(([t, d]) => `<dt>${esc(t)}</dt><dd>${esc(d)}</dd>`).join('')}</dl>`;

function elementHtml(st, esc, el) {
  const storey = st.storeys.find((x) => x.id === el.storey);
  const q = (el.q || []).map((x) => [x.n, `${fq(x.v)}${Q_UNIT[x.k] ? ` ${Q_UNIT[x.k]}` : ''}`]);
  const g = el.g;
  const geo = g ? [['Volume', `${fxd(g.V, 3)} m³`], ['Luas sisi', `${fxd(g.As, 3)} m²`], ['Luas atas', `${fxd(g.At, 3)} m²`],
    ['Luas bawah', `${fxd(g.Ab, 3)} m²`], ['Ukuran', `${fxd(g.dx, 2)} · ${fxd(g.dy, 2)} · ${fxd(g.dz, 2)} m`],
    ...(g.open ? [['Catatan', 'Mesh tidak tertutup']] : [])] : [];
  return `<section class="pblk"><h3>Elemen</h3>${dl(esc, [['Kategori', el.kat], ['Kelas IFC', el.cls], ['Nama', el.name], ['Tipe', el.type],
    ['Material', el.mat], ['Lantai', storey?.name || ''], ['GlobalId', el.gid]])}</section>
${q.length ? `<section class="pblk"><h3>Base quantities</h3>${dl(esc, q)}</section>` : ''}
${geo.length ? `<section class="pblk"><h3>Geometri</h3>${dl(esc, geo)}</section>` : ''}`;
}

function groupHtml(st, esc, g) {
  const quantities = GROUP_Q.map(([label, kind, unit]) => {
    const x = groupValue(g, st.byId, kind);
    return [label, `${fq(x.v)} ${unit}${x.missing ? ` (${x.missing} tanpa nilai)` : ''}`];
  });
  return `<section class="pblk"><h3>Grup BOQ</h3>${dl(esc, [['Kategori', g.kat], ['Lantai', g.storey], ['Tipe', g.type], ['Material', g.mat],
    ['Elemen', String(g.ids.length)], ['Bagian RAB', st.plan.place(g).bag]])}</section>
<section class="pblk"><h3>Kuantitas</h3>${dl(esc, quantities)}</section>`;
}

function modelHtml(st, esc) {
  const m = st.model;
  const s = modelSummary(st.storeys, st.elements);
  const sums = st.groups.map((g) => groupSum(st, g));
  const mapped = st.groups.filter((g) => mappingOf(st, g).length).length;
  return `<section class="pblk"><h3>Model IFC</h3>${dl(esc, [['File', m.file], ['Ukuran', `${fxd((m.size || 0) / 1048576, 1)} MB`], ['Skema', m.schema],
    ['Proyek', m.project], ['Satuan panjang', unitText(m.units)], ['Diimpor', new Date(m.imported).toLocaleString('id-ID')]])}</section>
<section class="pblk"><h3>BOQ</h3>${dl(esc, [['Elemen', String(s.n)], ['Grup', String(st.groups.length)], ['Dipetakan', String(mapped)],
    ['Di RAB', String(sums.filter((x) => x.status).length)], ['Temuan', String(st.findings.length)]])}</section>
<section class="pblk"><h3>Elemen per lantai</h3>${dl(esc, s.perStorey.map((x) => [x.name, `${x.n} elemen`]))}</section>`;
}

/** The panel's markup for the workspace state `st`. */
export function propsHtml(st, esc) {
  if (!st.model) return '<section class="pblk"><h3>Model IFC</h3><p class="sm mut">Belum ada model IFC.</p></section>';
  const el = st.picked !== null && st.picked !== undefined ? st.byId.get(st.picked) : null;
  if (el) return elementHtml(st, esc, el);
  const g = st.active ? st.gByKey.get(st.active) : null;
  if (g) return groupHtml(st, esc, g);
  return modelHtml(st, esc);
}
