// Model validation: what makes a model's quantities doubtful (no quantities or geometry, no storey,
// recorded volumes against the geometry, broken or unsplittable composites, open meshes) and the
// twin or overlapping elements that would be counted twice. Pure.

import { pickQ } from './kinds.js';
import { RECIPES } from './recipes.js';
import { NO_MATERIAL } from './geom.js';

const EPS = 1e-9;
const MAX_PAIRS = 200;
const TWIN_KATS = new Set(['Kolom', 'Balok', 'Sloof', 'Ring balok', 'Tangga', 'Dinding beton', 'Pile cap', 'Dinding']);
const TWIN_PREFIX = /^(Pelat|Bordes|Pondasi)/;

const isSpace = (el) => el.cls === 'IfcSpace';
const hasQ = (el) => Array.isArray(el.q) && el.q.length > 0;
const fix = (x, d) => x.toFixed(d);

/**
 * A finding about one element (or the whole model when `el` is null). `t` tells the health check
 * what it is about: GEO (broken or missing geometry, material split) or PAIR (twin or overlap).
 */
function finding(el, byId, lv, m, s, t = '') {
  const tag = t ? { t } : {};
  if (!el) return { id: null, gid: '', kat: '(seluruh model)', name: '', storey: '', lv, m, s, ...tag };
  return {
    id: el.id, gid: el.gid || '', kat: el.kat || '', name: el.name || '',
    storey: byId.get(el.storey)?.name ?? '', lv, m, s, ...tag,
  };
}
export const GEO = 'geo';
export const PAIR = 'pair';

/** Whether a category's recipe needs more than counts. */
const measured = (kat) => (RECIPES[kat] || []).some((l) => l.q !== 'cnt');

/** The box of an element as [x0, y0, z0, x1, y1, z1] with its volume, or null. */
function boxOf(el) {
  const g = el.g;
  if (!g || !Array.isArray(g.min) || !Array.isArray(g.max)) return null;
  const b = [...g.min, ...g.max];
  if (!b.every(Number.isFinite)) return null;
  return { b, v: Math.max(0, b[3] - b[0]) * Math.max(0, b[4] - b[1]) * Math.max(0, b[5] - b[2]) };
}

const label = (el) => `${el.kat} "${el.name || el.gid || ''}"`;

/** Twin and overlapping pairs by a sweep along x, at most 200 findings. */
export function overlaps(elements, storeys = []) {
  const byId = new Map(storeys.map((s) => [s.id, s]));
  const cands = [];
  for (const el of elements) {
    if (el.skip || el.derived || isSpace(el) || !(el.g?.V > 0.005)) continue;
    if (!TWIN_KATS.has(el.kat) && !TWIN_PREFIX.test(el.kat || '')) continue;
    const box = boxOf(el);
    if (box) cands.push({ el, ...box });
  }
  cands.sort((a, b) => a.b[0] - b.b[0]);
  const out = [];
  for (let i = 0; i < cands.length && out.length < MAX_PAIRS; i++) {
    const A = cands[i];
    for (let j = i + 1; j < cands.length && cands[j].b[0] < A.b[3]; j++) {
      const B = cands[j];
      const o = [0, 1, 2].map((k) => Math.min(A.b[k + 3], B.b[k + 3]) - Math.max(A.b[k], B.b[k]));
      if (o.some((x) => x <= 0.005 + EPS)) continue;
      const ov = o[0] * o[1] * o[2];
      const ref = Math.min(A.v, B.v);
      const twin = Math.abs(A.v - B.v) < 0.001 && ov > 0.98 * ref;
      if (!twin && (ov < 0.02 || ov < 0.2 * ref)) continue;
      const [own, other] = B.v < A.v ? [B.el, A.el] : [A.el, B.el];
      out.push(twin
        ? finding(own, byId, 'warn', `Elemen kembar: posisi & ukuran sama dengan ${label(other)}`, 'Hapus salah satu elemen di software model.', PAIR)
        : finding(own, byId, 'warn', `Tumpang tindih ±${fix(ov, 2)} m³ dengan ${label(other)} — kemungkinan dihitung ganda`,
          'Periksa pertemuan elemen di software model (gunakan join/cut) atau kurangi volumenya di RAB.', PAIR));
    }
  }
  return out;
}

/** The findings of a model: the model as a whole, each element in list order, then the pairs. */
export function validate(elements, storeys = []) {
  const byId = new Map(storeys.map((s) => [s.id, s]));
  const real = elements.filter((el) => el && !el.derived);
  const out = [];
  const anyQ = real.some((el) => !isSpace(el) && hasQ(el));
  if (!anyQ && real.length) {
    const n = real.filter((el) => !el.skip && !isSpace(el)).length;
    out.push(finding(null, byId, 'warn', `Model tidak memiliki base quantities — kuantitas ${n} elemen dihitung dari geometri 3D`,
      "Hasil volume dari geometri akurat untuk elemen padat. Untuk luas bersih dinding/bukaan, ekspor ulang IFC dengan 'Export base quantities'."));
  }
  for (const el of real) {
    const add = (lv, m, s, t) => out.push(finding(el, byId, lv, m, s, t));
    if (el.skip) {
      add('info', 'Rakitan: dihitung per bagian penyusunnya', 'Tidak perlu tindakan.');
      continue;
    }
    const g = el.g;
    if (!g && !hasQ(el)) {
      add('bad', 'Tidak ada base quantities dan tidak ada geometri', "Periksa elemen di software model; ekspor ulang dengan 'Export base quantities'.", GEO);
    } else if (!hasQ(el) && anyQ && !isSpace(el) && measured(el.kat)) {
      add('warn', 'Tanpa base quantities — kuantitas dihitung dari geometri', "Aktifkan 'Export base quantities' saat ekspor IFC agar luas bersih/sisi tersedia.");
    }
    if (el.storey == null || !byId.has(el.storey)) add('warn', 'Tidak terhubung ke lantai (storey)', 'Tempatkan elemen pada level/lantai di software model.');
    const Q = pickQ(el, 'V', 'volume')?.v;
    const G = g?.V;
    if (Q > 0 && G > 0 && Number.isFinite(Q + G)) {
      const d = Math.abs(Q - G), big = Math.max(Q, G);
      if (d > 0.15 * big + EPS && d > 0.05 + EPS) {
        add('warn', `Volume tercatat ${fix(Q, 3)} m³ berbeda ${fix((d / big) * 100, 0)}% dari geometri ${fix(G, 3)} m³`, 'Periksa elemen; volume tercatat dipakai.');
      }
    }
    const X = g?.mv?.[NO_MATERIAL];
    if (X > 0.5 && G > 0 && X > 0.3 * G) {
      add('warn', `Bagian geometri tanpa material ±${fix(X, 2)} m³ (${Math.round((X / G) * 100)}% dari volume) — kemungkinan geometri rusak; volume per material dipakai`,
        'Periksa family/elemen ini di software model.', GEO);
    }
    if (g && !g.mv && String(el.mat || '').includes(' / ') && String(el.kat || '').startsWith('Pondasi')) {
      add('warn', `Elemen gabungan (${el.mat}) tanpa pembagian material per bagian — volume ${fix(Number.isFinite(G) ? G : 0, 2)} m³ tidak bisa dipisah per material dan tidak dihitung`,
        'Periksa geometri elemen ini di software model, atau isi volumenya manual di RAB.', GEO);
    }
    if (g?.open) add('warn', 'Geometri tidak tertutup rapat — volume geometri bisa kurang akurat', 'Gunakan base quantities atau perbaiki geometri di software model.', GEO);
  }
  return out.concat(overlaps(real, storeys));
}
