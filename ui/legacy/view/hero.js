// The summary header of the standalone page: the open project, its key figures as tiles that
// open their tabs, and the workflow line.

import { S, svc } from '../state.js';
import { bulat } from '../core/estimate/calc.js';
import { estimate } from './page.js';
import { rp } from '../core/estimate/num.js';
import { unpriced } from '../core/report/unpriced.js';
import { tabDef } from '../tabs/registry.js';
import { esc } from './esc.js';
import { valLine } from '../check/val-line.js';

function tile(go, label, value, sub, mark = '') {
  const inner = `<span class="tl">${esc(label)}</span><span class="tv">${esc(value)}</span><span class="ts">${esc(sub)}</span>`;
  return tabDef(go)
    ? `<button type="button" class="tile ${mark}" data-go="${go}">${inner}</button>`
    : `<div class="tile ${mark}">${inner}</div>`;
}

/** Number of components used by the estimate whose basic price is not above 0. */
export function missingPrices(ctx, c) {
  return unpriced(ctx, c).codes.length;
}

/** The header's markup (computing it may throw; the page then leaves the header empty). */
export function drawHero() {
  const ctx = S.ctx;
  if (!ctx) return '';
  const rec = ctx.rec;
  const set = rec.set || {};
  const c = estimate();
  const plan = svc.plan ? svc.plan(ctx) : null;
  const rows = c.rows.length;
  const missing = missingPrices(ctx, c);
  const where = [set.lok || (set.loc !== '_lain' && set.loc), set.client, set.ta].filter((x) => x && String(x).trim()).join(' · ');
  const tiles = [
    tile('rek', 'Nilai RAB (termasuk PPN)', rp(c.total), rows ? `dibulatkan ${rp(bulat(c.total))}` : 'belum ada pekerjaan'),
    tile('rab', 'Item pekerjaan', String(rows), `${c.gs.length} kelompok`),
  ];
  if (plan) {
    tiles.push(tile('jad', 'Waktu pelaksanaan', `${plan.kal} hari`, `${plan.T} hari kerja · ${plan.W} minggu`));
    tiles.push(tile('tk', 'Tenaga puncak', `${plan.peak} orang`, 'per hari'));
  }
  tiles.push(missing
    ? tile('hsd', 'Harga dasar', `${missing} belum diisi`, 'komponen terpakai', 'bad')
    : tile('hsd', 'Harga dasar', 'lengkap', 'semua komponen berharga', 'good'));
  const steps = [
    ['set', 'Proyek', !!String(set.proyek || '').trim()],
    ['hsd', 'Harga dasar', rows > 0 && missing === 0],
    ['rab', 'RAB', rows > 0],
    ['vol', 'Volume', rows > 0 && rec.rab.every((r) => Number(r.v) > 0)],
    ['jad', 'Jadwal', !!(plan && plan.t0)],
    ['lap', 'Cetak', false],
  ];
  const flow = steps.map(([id, label, ok], i) => {
    const text = `${ok ? '✓' : i + 1} ${label}`;
    const cur = S.tab === id ? ' cur' : '';
    return tabDef(id)
      ? `<button type="button" class="step${cur}" data-go="${id}"${cur ? ' aria-current="step"' : ''}>${esc(text)}</button>`
      : `<span class="step">${esc(text)}</span>`;
  }).join('<span class="sep">›</span>');
  return `<div class="hp"><span class="hk">Proyek yang dibuka</span>
    <b class="hn">${esc(set.proyek || 'Belum diberi nama')}</b>
    <span class="hw">${esc(where || 'Isi data proyek di tab Proyek & pengaturan')}</span></div>
    ${tiles.join('')}
    <div class="flow"><span>Alur kerja:</span>${flow}</div>${valLine()}`;
}
