// The rows of the BIM workspace's CSV files: the bill of quantities with its AHSP lines
// ("boq-ifc.csv"), the findings of the model check ("validasi-ifc.csv") and the groups whose rebar
// cutting list goes into "daftar-potong-besi.csv". Pure: the workspace hands in how a group's
// lines, values, AHSP information and rebar detail are read.

import { KINDS } from './kinds.js';
import { groupValue } from './groups.js';
import { SRC_LABEL } from './rab-plan.js';

export const BOQ_FILE = 'boq-ifc.csv';
export const VAL_FILE = 'validasi-ifc.csv';
export const BOQ_HEAD = ['Lantai', 'Pekerjaan', 'Tipe', 'Material', 'Jumlah elemen', 'Kode AHSP', 'Uraian AHSP', 'Jenis kuantitas',
  'Kuantitas', 'Faktor', 'Volume', 'Satuan', 'Harga satuan', 'Jumlah harga', 'Sumber', 'Elemen tanpa nilai'];
export const VAL_HEAD = ['Tingkat', 'Kategori', 'Nama elemen', 'Lantai', 'Masalah', 'Saran', 'GlobalId'];
/** The level of a finding as the user reads it. */
export const LEVEL = Object.freeze({ bad: 'Kritis', warn: 'Peringatan', info: 'Info' });

const r3 = (x) => (Number.isFinite(x) ? Math.round(x * 1000) / 1000 : 0);
const r2 = (x) => Math.round(x * 100) / 100;
const sources = (src = []) => src.map((s) => SRC_LABEL[s] ?? s).join(' + ');

/** The work of a group as the bill names it: the zone before the category. */
export const workOf = (g) => `${g.zone ? `${g.zone} · ` : ''}${g.kat}`;

/**
 * Rows of "boq-ifc.csv" with the header: one per mapping line, one with the volume in m3 for a
 * group without lines. ctx: lines(g) → mapping lines, value(g, line) → {q, v, missing, src} (v the
 * line's RAB volume after the factor), info(code) → {n, s, hs} or null, byId (element index).
 */
export function boqRows(groups, ctx) {
  const rows = [BOQ_HEAD];
  for (const g of groups) {
    const head = [g.storey, workOf(g), g.type, g.mat, g.ids.length];
    const lines = ctx.lines(g) || [];
    if (!lines.length) {
      const x = groupValue(g, ctx.byId, 'vol');
      rows.push([...head, '', '', KINDS.vol.label, r3(x.v), '', r3(x.v), 'm3', '', '', sources(x.src), x.missing]);
      continue;
    }
    for (const l of lines) {
      const x = ctx.value(g, l);
      const a = l.a ? ctx.info(l.a) : null;
      const hs = a && Number.isFinite(a.hs) ? a.hs : null;
      rows.push([
        ...head, l.a || '', a?.n ?? '', KINDS[l.q]?.label ?? l.q, r3(x.q), l.f, x.v, a?.s ?? '',
        hs === null ? '' : r2(hs), hs === null ? '' : Math.round(x.v * hs), sources(x.src), x.missing,
      ]);
    }
  }
  return rows;
}

/** Rows of "validasi-ifc.csv" with the header, one per finding. */
export function valRows(findings) {
  return [VAL_HEAD, ...findings.map((f) => [LEVEL[f.lv] ?? f.lv, f.kat, f.name, f.storey, f.m, f.s, f.gid])];
}

/** The groups with a rebar detail in the form `cutRows` takes: {storey, kat, type, cut}. */
export function cutGroups(groups, rebar) {
  const out = [];
  for (const g of groups) {
    const rb = rebar(g);
    if (rb?.res?.cut?.length) out.push({ storey: g.storey, kat: workOf(g), type: g.type, cut: rb.res.cut });
  }
  return out;
}
