// The tab "Harga dasar": the project's basic prices, automatic prices for the project location,
// the price sources, custom components and the price list CSV.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { calc } from '../core/estimate/calc.js';
import { buildHM, isKost, kostUse, KINDS } from '../core/estimate/record.js';
import { fq, fmtRp } from '../core/estimate/num.js';
import { ikkLabels } from '../core/refdata/labels.js';
import { nz } from '../core/estimate/search.js';
import {
  OWN_IKK, locIkk, applyAuto, autoMsg, isAutoP, hsSrc, setOwnSrc, setPrice, clearAuto, hsdDelete,
  hsdRecode, importPrices, isDbCode,
} from '../core/prices/prices.js';
import { parsePriceCSV, priceCSV, PRICE_CSV_NAME } from '../core/prices/prices-csv.js';
import { esc } from '../view/esc.js';
import { ask } from '../view/dialogs.js';
import { toast } from '../view/toast.js';
import { readFile } from '../view/files.js';
import { parseCSV } from '../core/import/text.js';
import { download } from '../export/download.js';
import { openKost } from '../view/forms/kost-dialog.js';
import { REF } from '../view/price-ref.js';
import { locSelect, filterLoc, locHint, offerLok } from '../view/location-picker.js';
import { openAcu } from '../view/forms/refprice-dialog.js';
import '../view/vol-hsd-style.js';
import { longTable } from '../view/long-table.js';

const KIND_ORDER = ['B', 'A', 'C'];
// The cells Enter, ↑/↓ and Tab move between.
const COLS = ['n', 's', 'h', 'src'];

/** Work that other views offer here once they exist: the HSPK/SSH workbook import. */
export const hsdHooks = { importXlsx: null };

function scopeOf(need) {
  const s = S.ui.hsdScope;
  if (s === 'used' || s === 'all' || s === 'kost') return s;
  return Object.keys(need).length ? 'used' : 'all';
}

function autoPanel(autoN) {
  const set = S.rec.set || {};
  const loc = set.loc || '';
  const ikk = locIkk(set, REF.IKK);
  const where = loc ? (loc === OWN_IKK ? 'Lokasi lain' : loc) + ' · IKK ' + fq(ikk) : 'belum dipilih';
  return `<details class="card hsd-auto"${S.ui.autoOpen ? ' open' : ''}>
<summary data-act="auto-panel">Harga dasar otomatis berdasarkan lokasi · ${esc(where)} · ${autoN} harga otomatis</summary>
<div class="form">
<label for="loc-q">Cari lokasi</label><div><input id="loc-q" type="search" data-act="loc-q" size="32" placeholder="mis. Timika, Bontang, Labuan" aria-describedby="loc-hint"><div id="loc-hint" class="hint mut"></div></div>
<label>Lokasi proyek</label>${locSelect(REF.IKK, loc, 'loc')}
${loc === OWN_IKK ? `<label for="loc-ikk">IKK lokasi</label><input id="loc-ikk" data-act="ikk" inputmode="decimal" placeholder="mis. 105,2" value="${esc(set.ikk ?? '')}">` : ''}
</div>
<p><label><input type="checkbox" data-act="ow"${S.ui.hsdOw ? ' checked' : ''}> Timpa juga harga yang saya isi manual</label></p>
<div class="tbar"><button type="button" class="pri" data-act="auto"${loc ? '' : ' disabled'}>Terapkan harga otomatis</button>
<button type="button" data-act="acu">Lihat / ubah harga acuan (${REF.ACU.length} jenis)</button>
${autoN ? `<button type="button" data-act="auto-clear">Hapus ${autoN} harga otomatis</button>` : ''}</div>
<p class="note">${esc(ikkLabels(REF.IKK_SRC).rule)}</p>
</details>`;
}

function srcCell(e) {
  const own = S.rec.set && S.rec.set.src && S.rec.set.src[e.k];
  const text = hsSrc(S.ctx, REF, e);
  let badge = '–';
  if (text) {
    const cls = !own && isAutoP(S.ctx, REF, e) ? 'auto' : text === 'Estimasi' ? 'est' : 'own';
    badge = `<span class="badge ${cls}">${esc(text)}</span>`;
  }
  return `${badge}<input class="src" data-act="hsrc1" data-col="src" placeholder="keterangan sendiri (opsional)" value="${esc(own || '')}" aria-label="Sumber harga ${esc(e.k)}">`;
}

function rowHTML(e, idx, need) {
  const kost = isKost(e.k);
  const db = isDbCode(S.ctx, e.k);
  const code = db
    ? `<input class="k" readonly value="${esc(e.k)}" title="Kode bawaan database AHSP tidak bisa diubah agar hubungan dengan analisa tidak putus" aria-label="Kode">`
    : kost
      ? `<input class="k" readonly value="${esc(e.k)}" title="Kode material kustom dibuat otomatis dan tidak bisa diubah" aria-label="Kode">
<select data-act="ht" aria-label="Jenis ${esc(e.k)}">${KIND_ORDER.map((t) => `<option value="${t}"${(e.t === t || (t === 'B' && e.t !== 'A' && e.t !== 'C')) ? ' selected' : ''}>kustom · ${KINDS[t].sheet}</option>`).join('')}</select>`
      : `<input class="k" data-act="hk" value="${esc(e.k)}" aria-label="Kode">`;
  let use = '';
  if (kost) {
    const users = kostUse(S.ctx, e.k);
    use = `<div class="hint">${users.length ? 'Dipakai di AHSP: ' + esc(users.join(', ')) : 'Belum dipakai di AHSP manual'}</div>`;
  }
  const auto = isAutoP(S.ctx, REF, e);
  const q = need[e.k];
  return `<tr data-i="${idx}"><td>${code}</td>
<td><input class="n" data-act="hn" data-col="n" value="${esc(e.n)}" aria-label="Uraian ${esc(e.k)}">${use}</td>
<td><input class="s" data-act="hs" data-col="s" value="${esc(e.s)}" aria-label="Satuan ${esc(e.k)}"></td>
<td><input class="h" data-act="hh" data-col="h" data-rpf inputmode="decimal" value="${esc(fmtRp(Number(e.h) || 0))}" aria-label="Harga ${esc(e.k)}">${auto ? '<div class="hint" title="Diisi otomatis dari harga acuan × IKK">otomatis</div>' : ''}</td>
<td>${srcCell(e)}</td>
<td class="num">${q !== undefined ? esc(fq(q)) : ''}</td>
<td><button type="button" class="x" data-act="hdel" aria-label="Hapus ${esc(e.k)}">×</button></td></tr>`;
}

/** The tab's content. */
export function viewHsd() {
  const rec = S.rec;
  const c = calc(S.ctx);
  const need = c.need;
  const hsd = rec.hsd || [];
  const autoN = hsd.filter((e) => isAutoP(S.ctx, REF, e)).length;
  const scope = scopeOf(need);
  const kostN = hsd.filter((e) => isKost(e.k)).length;
  const inScope = scope === 'used' ? (e) => e.k in need : scope === 'kost' ? (e) => isKost(e.k) : () => true;
  const scoped = hsd.map((e, i) => [e, i]).filter(([e]) => inScope(e));
  const q = nz(S.ui.hsdQ || '');
  const only = !!S.ui.hsdOnly;
  const shown = scoped.filter(([e]) => (!q || nz(e.k + ' ' + e.n).includes(q)) && (!only || !(Number(e.h) > 0)));
  const unpriced = scoped.filter(([e]) => !(Number(e.h) > 0)).length;
  const filtering = !!q || only;

  const scopeBtn = (id, label, n) => `<button type="button" data-act="scope" data-s="${id}" aria-pressed="${scope === id}"${scope === id ? ' class="on"' : ''}>${label} (${n})</button>`;
  const bar = `<div class="tbar">
<button type="button" data-act="kost">+ Material kustom</button>
${hsdHooks.importXlsx ? '<button type="button" id="sshb" data-act="xlsx">Impor HSPK/SSH (Excel)</button>' : ''}
<label class="btn file">Impor harga (CSV)<input type="file" accept=".csv,.txt" data-act="csv-in" hidden></label>
<button type="button" data-act="csv-out">Ekspor daftar harga (CSV)</button></div>
<div class="tbar" role="group" aria-label="Cakupan">${scopeBtn('used', 'Terpakai di RAB', Object.keys(need).length)}${scopeBtn('all', 'Semua database', hsd.length)}${scopeBtn('kost', 'Material kustom', kostN)}</div>`;
  const kostNote = scope === 'kost'
    ? '<p class="note">Semua material/komponen kustom buatan Anda (kode Kost-…). Nama, satuan, jenis, harga, dan sumbernya bisa diubah di sini; perubahan langsung berlaku di AHSP manual yang memakainya dan di semua laporan.</p>'
      + (kostN ? '' : '<p class="mut">Belum ada material kustom – klik “+ Material kustom”.</p>')
    : '';
  const filter = `<div class="tbar"><input type="search" data-act="hsd-q" data-find size="32" placeholder="Cari upah, bahan, atau alat" aria-label="Cari upah, bahan, atau alat" value="${esc(S.ui.hsdQ || '')}">
<label><input type="checkbox" data-act="hsd-only"${only ? ' checked' : ''}> Hanya yang belum berharga</label></div>
<p class="mut">${unpriced} dari ${scoped.length} komponen belum berharga</p>
${filtering ? `<p class="note">Daftar sedang disaring${q ? ` dengan pencarian “${esc(S.ui.hsdQ)}”` : ''}${only ? ' (hanya yang belum berharga)' : ''}: ${shown.length} komponen tampil. <button type="button" data-act="hsd-clear">× Hapus saringan</button></p>` : ''}`;
  const note = `<p class="note">Upah, bahan, dan alat. Format CSV: kode, uraian, satuan, harga. Gunakan harga dasar daerah proyek (HSD kabupaten/kota).</p>
<p><label>Keterangan sumber harga (umum, tampil di laporan Daftar harga satuan dasar)<br><input class="hsrc" data-act="hsrc" placeholder="mis. HSPK Kabupaten Merauke Tahun 2026; survei harga pasar Oktober 2026" value="${esc(rec.set.hsrc || '')}"></label></p>`;
  let table;
  if (shown.length) {
    table = longTable({
      id: 'hsd',
      cols: 7,
      cls: 'rab hsd-tb',
      wrap: 'xsw',
      head: '<thead><tr><th>Kode</th><th>Uraian</th><th>Sat.</th><th>Harga (Rp)</th><th>Sumber harga</th><th>Kebutuhan</th><th></th></tr></thead>',
      rows: shown.map(([e, i]) => ({ key: `${i}:${e.k}`, kind: isKost(e.k) ? 'kost' : '', cols: COLS, html: () => rowHTML(e, i, need) })),
    });
  } else if (filtering) {
    table = `<p class="mut">Tidak ada komponen yang cocok dengan saringan. ${scope === 'used' ? 'Komponen yang belum dipakai di RAB (mis. material kustom baru) ada di “Semua database”. ' : ''}Atau klik “× Hapus saringan”.</p>`;
  } else table = scope === 'kost' ? '' : '<p class="mut">Belum ada komponen.</p>';
  return autoPanel(autoN) + bar + kostNote + filter + note + table;
}

const entryOf = (el) => S.rec.hsd[Number(el.closest('tr[data-i]')?.dataset.i)];

function done() {
  buildHM(S.ctx);
  commit();
  render();
}

function stored() {
  buildHM(S.ctx);
  commit();
}

function pickLoc(name) {
  const set = S.rec.set;
  if (name) set.loc = name;
  else delete set.loc;
  S.ui.autoOpen = true;
  commit();
  render();
  offerLok(set, name, ask, (lok) => {
    set.lok = lok;
    commit();
    render();
  });
}

registerTab({
  id: 'hsd',
  view: viewHsd,
  on: {
    click: {
      'auto-panel': (el) => {
        S.ui.autoOpen = !el.closest('details').open;
      },
      auto: () => {
        const r = applyAuto(S.ctx, REF, !!S.ui.hsdOw);
        done();
        toast(autoMsg(S.rec.set, r));
      },
      acu: () => openAcu(),
      'auto-clear': async () => {
        if (!(await ask('Hapus semua harga yang diisi otomatis? Harga manual tidak berubah.', 'Hapus', { danger: true }))) return;
        clearAuto(S.ctx);
        done();
      },
      scope: (el) => {
        S.ui.hsdScope = el.dataset.s;
        render();
      },
      'hsd-clear': () => {
        S.ui.hsdQ = '';
        S.ui.hsdOnly = false;
        render();
      },
      kost: () => openKost((code) => {
        S.ui.hsdScope = 'kost';
        done();
        toast(`${code} ditambahkan ke daftar Material kustom.`);
      }),
      xlsx: () => hsdHooks.importXlsx && hsdHooks.importXlsx(),
      'csv-out': () => download(PRICE_CSV_NAME, priceCSV(S.rec.hsd), 'text/csv;charset=utf-8'),
      hdel: (el) => {
        const e = entryOf(el);
        if (!e) return;
        const refused = hsdDelete(S.ctx, e.k);
        if (refused) toast(refused);
        else done();
      },
    },
    input: {
      'loc-q': (el) => {
        const sel = el.closest('details').querySelector('select[data-act="loc"]');
        const { n } = filterLoc(sel, el.value);
        el.parentElement.querySelector('#loc-hint').textContent = el.value.trim() ? locHint(n) : '';
      },
      'hsd-q': (el) => {
        S.ui.hsdQ = el.value;
        render();
      },
    },
    keydown: {
      'loc-q': (el, ev) => {
        if (ev.key !== 'Enter' || !el.value.trim()) return;
        ev.preventDefault();
        const { first } = filterLoc(el.closest('details').querySelector('select[data-act="loc"]'), el.value);
        if (first) pickLoc(first.value);
      },
    },
    change: {
      loc: (el) => pickLoc(el.value),
      ikk: (el) => {
        // Kept as typed ("105,2"); the index is read with `num` where it is used.
        const t = el.value.trim();
        if (t) S.rec.set.ikk = t;
        else delete S.rec.set.ikk;
        S.ui.autoOpen = true;
        commit();
        render();
      },
      ow: (el) => {
        S.ui.hsdOw = el.checked;
      },
      'hsd-only': (el) => {
        S.ui.hsdOnly = el.checked;
        render();
      },
      hsrc: (el) => {
        const t = el.value.trim();
        if (t) S.rec.set.hsrc = t;
        else delete S.rec.set.hsrc;
        commit();
      },
      hh: (el) => {
        const e = entryOf(el);
        if (!e) return;
        setPrice(S.ctx, e, el.value);
        stored();
      },
      hn: (el) => {
        const e = entryOf(el);
        if (!e) return;
        e.n = el.value;
        stored();
      },
      hs: (el) => {
        const e = entryOf(el);
        if (!e) return;
        e.s = el.value;
        stored();
      },
      ht: (el) => {
        const e = entryOf(el);
        if (!e) return;
        e.t = el.value;
        stored();
      },
      hk: (el) => {
        const e = entryOf(el);
        if (!e) return;
        const r = hsdRecode(S.ctx, e, el.value);
        if (r.msg) toast(r.msg);
        if (r.ok) done();
        else el.value = e.k;
      },
      hsrc1: (el) => {
        const e = entryOf(el);
        if (!e) return;
        setOwnSrc(S.ctx, e.k, el.value);
        commit();
        render();
      },
      'csv-in': (el) => {
        const f = el.files && el.files[0];
        if (!f) return;
        readFile(f, (text) => {
          const n = importPrices(S.ctx, parsePriceCSV(parseCSV(text)), f.name);
          done();
          toast(`${n} harga diimpor.`);
        });
        el.value = '';
      },
    },
  },
});
