// The tab "Validasi & audit": the status of the automatic validation with the verification code,
// the three levels, the findings with a way to the place of each, the integrity check of the
// calculation with the report read-back and the cross-totals, and the audit trail.

import { registerTab, tabName, tabDef } from './registry.js';
import { S } from '../state.js';
import { esc } from '../view/esc.js';
import { rp, num } from '../core/estimate/num.js';
import { valState } from '../core/report/gate.js';
import { audTime } from '../core/check/audit-text.js';
import { goTab, renderPage } from '../view/page.js';
import { toast } from '../view/toast.js';
import { linkCheck } from '../report/link-check.js';
import { showVolCard } from './volume.js';
import { auditView, auditClicks } from './val-audit.js';
import { recheck } from '../check/valid.js';

const GROUP_MAX = 60;

const LEVELS = [
  [1, 'Validasi input', 'Memeriksa data saat dimasukkan: volume, harga, koefisien, satuan'],
  [2, 'Validasi integrasi', 'Memeriksa hubungan antarmodul: kode, keterkaitan, jadwal, Kurva S, hitung ulang'],
  [3, 'Validasi final', 'Memeriksa keseluruhan proyek dan isi laporan sebelum diterbitkan'],
];

const FILTERS = [
  ['', (v) => `Semua (${v.I.length})`, () => true],
  ['k', (v) => `Kritis (${v.k})`, (f) => f.sv === 'k'],
  ['p', (v) => `Peringatan (${v.p})`, (f) => f.sv !== 'k'],
  ['1', () => 'Tingkat 1', (f) => f.lv === 1],
  ['2', () => 'Tingkat 2', (f) => f.lv === 2],
  ['3', () => 'Tingkat 3', (f) => f.lv === 3],
];

function statusBox(v) {
  let head;
  let text;
  if (v.k) {
    head = `⛔ ${v.k} kesalahan kritis`;
    text = 'Dokumen final dikunci sampai semua kesalahan kritis diperbaiki. Draf tetap bisa dicetak atau diekspor dengan tanda DRAF.';
  } else if (v.p) {
    head = `✓ Tidak ada kesalahan kritis · ⚠ ${v.p} peringatan`;
    text = 'Dokumen final bisa diterbitkan. Peringatan sebaiknya tetap diperiksa.';
  } else {
    head = '✓ Semua pemeriksaan lolos';
    text = 'Dokumen final siap diterbitkan.';
  }
  const code = v.code ? `<p class="vcode">Kode verifikasi perhitungan: <b>${esc(v.code)}</b> · diperiksa ${esc(audTime(v.t))}</p>` : '';
  return `<section class="card vstat ${v.k ? 'bad' : v.p ? 'warn' : 'good'}"><h2>${esc(head)}</h2><p>${esc(text)}</p>${code}</section>`;
}

function levelCards(v) {
  return `<div class="vlv">${LEVELS.map(([lv, t, d]) => {
    const k = v.I.filter((f) => f.lv === lv && f.sv === 'k').length;
    const p = v.I.filter((f) => f.lv === lv && f.sv !== 'k').length;
    return `<div class="vlc ${k ? 'bad' : p ? 'warn' : 'good'}"><span class="s">Tingkat ${lv}</span><b>${esc(t)}</b><span class="s">${esc(d)}</span><span>${k} kritis · ${p} peringatan</span></div>`;
  }).join('')}</div>`;
}

function findingLine(f, i) {
  const open = tabDef(f.go) ? `<button type="button" data-act="val-go" data-f="${i}">Buka ${esc(tabName(f.go))}</button>` : '';
  return `<li class="vf ${f.sv === 'k' ? 'bad' : 'warn'}"><span class="vt">T${f.lv}</span> <span class="vs">${f.sv === 'k' ? 'Kritis' : 'Peringatan'}</span> <span class="vm">${esc(f.m)}</span> ${open}</li>`;
}

function findings(v) {
  const cur = FILTERS.find(([id]) => id === (S.ui.valF || '')) || FILTERS[0];
  const bar = FILTERS.map(([id, label]) => `<button type="button" data-act="val-f" data-v="${id}" aria-pressed="${id === cur[0]}">${esc(label(v))}</button>`).join('');
  const shown = v.I.map((f, i) => [f, i]).filter(([f]) => cur[2](f));
  const groups = new Map();
  for (const x of shown) {
    if (!groups.has(x[0].cat)) groups.set(x[0].cat, []);
    groups.get(x[0].cat).push(x);
  }
  let body = '';
  for (const [cat, list] of groups) {
    const more = list.length > GROUP_MAX ? `<li class="mut">… dan ${list.length - GROUP_MAX} lainnya</li>` : '';
    body += `<details class="vg" open><summary><b>${esc(cat)}</b> <span class="mut">${list.length} temuan</span></summary><ul>${list.slice(0, GROUP_MAX).map(([f, i]) => findingLine(f, i)).join('')}${more}</ul></details>`;
  }
  if (!shown.length) body = `<p class="mut">Tidak ada temuan${cur[0] ? ' untuk filter ini' : ''}</p>`;
  return `<section class="card"><h2>Daftar temuan</h2><div class="tbar vfil">${bar}<button type="button" data-act="val-re">Periksa ulang</button></div>${body}</section>`;
}

const mark = (ok) => `<td class="c ${ok ? 'ok' : 'bad'}">${ok ? '✓' : '✗'}</td>`;

function integrityBox(v) {
  if (!v.c || !v.c.rows.length) return '';
  const step = num(S.rec.set?.rhs);
  const note = `Total dihitung ulang secara mandiri langsung dari harga dasar, koefisien, dan volume, lalu dibandingkan dengan hasil aplikasi dan angka yang tertulis di laporan. Toleransi Rp 1 untuk pembulatan tampilan${step > 0 ? `; harga satuan pekerjaan dibulatkan ke ${rp(step)} sesuai pengaturan` : ''}.`;
  let rows = v.ig.map((x) => `<tr><td>${esc(x.t)}</td><td class="n">${esc(rp(x.a))}</td><td class="n">${esc(rp(x.b))}</td><td class="n">${esc(rp(x.a - x.b))}</td>${mark(x.ok)}</tr>`).join('');
  for (const x of v.rep || []) {
    const label = `Isi laporan: ${x.t}`;
    if (x.bad || x.fail) {
      const res = x.fail ? 'gagal' : x.bad.length ? `${x.bad.length} tidak cocok` : 'semua cocok';
      rows += `<tr><td>${esc(label)}</td><td class="n">${esc(res)}</td><td class="n">-</td><td class="n">-</td>${mark(x.ok)}</tr>`;
    } else {
      const show = (y) => (y == null ? '(tidak ada)' : x.n ? String(y).replace('.', ',') : rp(y));
      const diff = x.x == null ? '-' : x.n ? (x.x - x.v).toFixed(2).replace('.', ',') : rp(x.x - Math.round(x.v));
      rows += `<tr><td>${esc(label)}</td><td class="n">${esc(show(x.x))}</td><td class="n">${esc(show(x.n ? x.v : Math.round(x.v)))}</td><td class="n">${esc(diff)}</td>${mark(x.ok)}</tr>`;
    }
  }
  return `<section class="card"><h2>Cek integritas perhitungan</h2><p class="mut">${esc(note)}</p>
<table class="rt vig"><thead><tr><th>Pemeriksaan</th><th>Hasil</th><th>Pembanding</th><th>Selisih</th><th></th></tr></thead><tbody>${rows}</tbody></table>
${linkCheck(S.ctx, v.c, v.P)}</section>`;
}

/** The tab's content, from the full validation of this redraw. */
export function viewVal() {
  const v = valState();
  if (!v) return '';
  return statusBox(v) + levelCards(v) + findings(v) + integrityBox(v) + auditView();
}

// Brings the row of a finding into view in its tab and marks its field.
function showRow(i) {
  const row = document.querySelector(`#view [data-i="${i}"]`);
  if (!row) return;
  row.scrollIntoView({ block: 'center' });
  const field = row.querySelector('input, [contenteditable="true"]');
  const target = field || row;
  target.classList.add('vhl');
  if (field) field.focus({ preventScroll: true });
  setTimeout(() => target.classList.remove('vhl'), 3500);
}

/** Opens the tab where finding `f` is fixed: its row in view, or the basic prices filtered to its code. */
export function openFinding(f) {
  const row = f.ri != null ? S.rec.rab[f.ri] : null;
  if (f.hk) {
    S.ui.hsdQ = f.hk;
    S.ui.hsdOnly = false;
  }
  if (f.go === 'vol' && row) showVolCard(row.id);
  goTab(f.go);
  if (row && f.go !== 'vol') showRow(f.ri);
}

registerTab({
  id: 'val',
  view: viewVal,
  on: {
    click: {
      'val-f': (el) => {
        S.ui.valF = el.dataset.v;
        renderPage();
      },
      'val-re': () => {
        recheck();
        renderPage();
        toast('Pemeriksaan diulang.');
      },
      'val-go': (el) => {
        const f = valState()?.I[Number(el.dataset.f)];
        if (f) openFinding(f);
      },
      ...auditClicks,
    },
  },
});
