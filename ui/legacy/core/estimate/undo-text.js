// What one step of the undo history changed, named the way the user knows it, for the notice
// that takes the step back or puts it again: "volume item “Galian tanah”", "hapus 3 item",
// "harga dasar “Semen portland”", "bagian “Pekerjaan Atap”".
import { ahspOf, hsdOf } from './record.js';

const LONG = 60;
const quote = (s) => `“${s.length > LONG ? `${s.slice(0, LONG - 3)}…` : s}”`;

/** What the user calls a RAB row: its own description, else its analysis's name, in quotes. */
export function rowLabel(ctx, row) {
  const a = ahspOf(ctx, row.a);
  return quote(String(row.u || (a ? a.n : '') || row.a || ''));
}

// Row fields and the words for a change of each, in the order they are looked at.
const ROW_FIELDS = [['v', 'volume item'], ['bv', 'rincian volume item'], ['a', 'analisa item'], ['u', 'uraian item'], ['b', 'pindah item']];

const same = (x, y) => JSON.stringify(x) === JSON.stringify(y);
const byId = (list) => new Map((Array.isArray(list) ? list : []).map((x) => [x.id, x]));

function rowsWhat(ctx, was, now) {
  const before = byId(was);
  const after = byId(now);
  const added = [...after.values()].filter((r) => !before.has(r.id));
  const gone = [...before.values()].filter((r) => !after.has(r.id));
  if (added.length && !gone.length) return added.length === 1 ? `tambah item ${rowLabel(ctx, added[0])}` : `tambah ${added.length} item`;
  if (gone.length && !added.length) return gone.length === 1 ? `hapus item ${rowLabel(ctx, gone[0])}` : `hapus ${gone.length} item`;
  if (added.length || gone.length) return `${added.length + gone.length} item`;
  const changed = [...after.values()].filter((r) => !same(r, before.get(r.id)));
  if (changed.length === 1) {
    const r = changed[0];
    const field = ROW_FIELDS.find(([k]) => !same(r[k], before.get(r.id)[k]));
    return `${field ? field[1] : 'isi item'} ${rowLabel(ctx, r)}`;
  }
  if (changed.length) return `ubah ${changed.length} item`;
  return (was || []).length ? 'urutan item' : '';
}

function sectionsWhat(was, now) {
  const before = byId(was);
  const after = byId(now);
  const name = (b) => quote(String(b.n || ''));
  const added = [...after.values()].filter((b) => !before.has(b.id));
  const gone = [...before.values()].filter((b) => !after.has(b.id));
  if (added.length === 1 && !gone.length) return `tambah bagian ${name(added[0])}`;
  if (gone.length === 1 && !added.length) return `hapus bagian ${name(gone[0])}`;
  const changed = [...after.values()].filter((b) => before.has(b.id) && !same(b, before.get(b.id)));
  if (changed.length === 1 && !added.length && !gone.length) return `bagian ${name(changed[0])}`;
  return 'bagian pekerjaan';
}

function pricesWhat(ctx, was, now) {
  const codes = new Set([...Object.keys(was.p || {}), ...Object.keys(now.p || {})]);
  const changed = [...codes].filter((k) => !same((was.p || {})[k], (now.p || {})[k]));
  const own = byCode(was.c);
  const ownNow = byCode(now.c);
  for (const k of new Set([...own.keys(), ...ownNow.keys()])) if (!same(own.get(k), ownNow.get(k)) && !changed.includes(k)) changed.push(k);
  if (changed.length === 1) {
    const k = changed[0];
    return `harga dasar ${quote(String(ownNow.get(k)?.n || own.get(k)?.n || hsdOf(ctx, k)?.n || k))}`;
  }
  return changed.length ? `${changed.length} harga dasar` : 'harga dasar';
}

const byCode = (list) => new Map((Array.isArray(list) ? list : []).map((c) => [c.k, c]));

function settingsWhat(was = {}, now = {}, labels = {}) {
  const keys = [...new Set([...Object.keys(was), ...Object.keys(now)])].filter((k) => !same(was[k], now[k]));
  return keys.length === 1 && labels[keys[0]] ? quote(labels[keys[0]]) : 'pengaturan proyek';
}

/**
 * The change between two states of the project in exchange form (`parts`), from `was` to `now`,
 * in a few words; the most specific part that differs names it. Unknown or several parts at once
 * give "perubahan terakhir". `setLabels` names the project's settings by key (a changed field
 * with a name is called by it).
 */
export function changeText(ctx, was, now, setLabels = {}) {
  const differs = (a, b) => !same(a, b);
  const part = (k) => [was?.[k] || {}, now?.[k] || {}];
  const [rabWas, rabNow] = part('rab');
  const [hsdWas, hsdNow] = part('hsd');
  const [mainWas, mainNow] = part('main');
  const [ahspWas, ahspNow] = part('ahsp');
  const found = [];
  if (differs(rabWas.r, rabNow.r)) found.push(rowsWhat(ctx, rabWas.r, rabNow.r));
  else if (differs(rabWas.b, rabNow.b)) found.push(sectionsWhat(rabWas.b, rabNow.b));
  if (differs(hsdWas, hsdNow)) found.push(pricesWhat(ctx, hsdWas, hsdNow));
  if (differs(ahspWas, ahspNow)) found.push('analisa sendiri');
  if (differs(mainWas.set, mainNow.set)) found.push(settingsWhat(mainWas.set, mainNow.set, setLabels));
  const named = found.filter(Boolean);
  return named.length === 1 ? named[0] : 'perubahan terakhir';
}
