// The property panel on the right: the selected RAB row, the project's value, its identity fields
// (editable), the active tab and the project file. Redrawn 250 ms after the last request, and
// never while the user types in one of its fields.

import { num, fq } from '../legacy/core/estimate/num.js';
import { esc, rp, when, baseName, dirName } from './format.js';
import { PANEL_VIEWS } from './views.js';
import { G } from '../legacy/core/glossary.js';

export const PROPS_DELAY = 250;

/** The identity fields: key, label, number. */
export const PROP_FIELDS = [
  ['proyek', 'Nama proyek', false],
  ['lok', 'Lokasi', false],
  ['ta', 'Tahun anggaran', false],
  ['client', 'Pemilik / client', false],
  ['oh', G.bukPct, true],
  ['ppn', 'PPN (%)', true],
];

/**
 * A typed percentage: the number (0–100), or null when it is not one. Read like every number the
 * estimator reads, so "2,5" and "2.5" are both two and a half; a text without a digit is none.
 */
export function readPercent(text) {
  const t = String(text ?? '').trim();
  if (!/^-?[\d.,]*\d[\d.,]*$/.test(t)) return null;
  const v = num(t);
  return v >= 0 && v <= 100 ? v : null;
}

/** The value a field shows: a number with a decimal comma, else the text. */
export function shownValue(set, key, isNum) {
  const v = set[key];
  if (!isNum) return v == null ? '' : String(v);
  return v == null || v === '' ? '' : fq(num(v));
}

const isTextInput = (el) => el && (el.tagName === 'TEXTAREA' || (el.tagName === 'INPUT' && el.type !== 'button'));

export function installProps(app) {
  const { doc, st, svc } = app;
  const body = doc.getElementById('pbody');
  let timer = null;
  let shownSet = {};

  app.propsSoon = () => {
    clearTimeout(timer);
    // Without a project in place the panel empties at once: a field left from the project before
    // must not take input that nothing would store.
    if (!st.info || !app.trx()) {
      timer = null;
      body.innerHTML = '';
      return;
    }
    timer = setTimeout(drawNowOrLater, PROPS_DELAY);
  };

  function drawNowOrLater() {
    timer = null;
    if (body.contains(doc.activeElement) && isTextInput(doc.activeElement)) {
      app.propsSoon();
      return;
    }
    app.drawProps();
  }

  app.summary = () => {
    const trx = app.trx();
    if (!trx) return null;
    try {
      return trx.summary();
    } catch {
      return null;
    }
  };

  /** Follows the estimator's project name into the project file, the navigator and the title. */
  function followTitle(set) {
    const name = String(set.proyek ?? '');
    if (name === st.title) return;
    st.title = name;
    app.host.setTitle(name).catch(() => {});
    app.drawNavProject();
    app.drawDocTitle();
  }

  /** Takes the estimator's project name as the title now (before a file name is suggested). */
  app.syncTitle = () => {
    const trx = app.trx();
    if (trx) followTitle(trx.project());
  };

  app.drawProps = () => {
    const trx = app.trx();
    if (!st.info || !trx) {
      body.innerHTML = '';
      return;
    }
    const set = trx.project();
    const sum = trx.summary();
    st.total = sum.total;
    shownSet = set;
    followTitle(set);
    const mod = app.mods[st.view];
    if (mod && st.view !== 'legacy') {
      body.replaceChildren();
      mod.props(body);
    } else if (!PANEL_VIEWS.has(st.view)) {
      body.innerHTML = rowBlock() + valueBlock(sum) + identityBlock(set) + activeBlock() + fileBlock();
    }
    app.drawStatus();
    app.drawFlow();
  };

  function rowBlock() {
    const r = st.rabRow;
    if (!r || st.tab !== 'rab') return '';
    const vol = `${fq(Math.round(r.v * 1000) / 1000)}${r.s ? ' ' + esc(r.s) : ''}`;
    return `<section class="pblk"><h3>Baris RAB terpilih</h3><dl>
<dt>Uraian</dt><dd><b>${esc(r.u)}</b></dd><dt>Kode AHSP</dt><dd>${esc(r.a)}</dd>
<dt>Volume</dt><dd>${vol}</dd><dt>Bagian</dt><dd>${esc(r.bag)}</dd></dl>
${r.vs ? `<p class="sm">Sumber volume: ${esc(r.vs)}</p>` : ''}
${r.ifk && app.canShowInModel() ? `<button type="button" data-ifk="${esc(r.ifk)}">Tunjukkan di model 3D</button>` : '<p class="sm mut">Baris ini diisi manual/template (bukan dari model).</p>'}</section>`;
  }

  const valueBlock = (sum) => `<section class="pblk"><h3>Nilai proyek</h3><div class="pval">${esc(rp(sum.total))}</div>
<div class="sm mut">${sum.items} item pekerjaan · termasuk ${esc(G.buk)} dan PPN</div></section>`;

  const identityBlock = (set) => `<section class="pblk"><h3>Identitas proyek</h3>
${PROP_FIELDS.map(([k, label, isNum]) => `<label for="pf-${k}">${esc(label)}</label><input id="pf-${k}" data-pk="${k}"${isNum ? ' inputmode="decimal"' : ''} value="${esc(shownValue(set, k, isNum))}">`).join('')}
<p class="sm mut">Isian lengkap ada di modul Proyek &amp; pengaturan.</p></section>`;

  const activeBlock = () => `<section class="pblk"><h3>Modul aktif</h3><div>${esc(app.tabLabel(st.tab))}</div></section>`;

  function fileBlock() {
    const info = st.info;
    const last = app.syncer.lastOk || info.updated;
    return `<section class="pblk"><h3>File proyek</h3><dl>
<dt>Nama file</dt><dd>${info.untitled ? '<i>Belum disimpan</i>' : esc(baseName(info.path))}</dd>
${info.untitled ? '' : `<dt>Folder</dt><dd>${esc(dirName(info.path))}</dd>`}
<dt>Terakhir disimpan</dt><dd>${esc(when(last))}</dd></dl>
${info.untitled ? '<p class="sm mut">Perubahan disimpan sementara secara otomatis. Simpan ke file agar proyek bisa dibuka lagi, disalin, dan dikirim.</p><button type="button" class="pri" data-save-as>Simpan ke file…</button>' : ''}</section>`;
  }

  /** Stores one identity field; a number outside 0–100 is marked and not stored. */
  function commitField(input) {
    const key = input.dataset.pk;
    const isNum = PROP_FIELDS.find((f) => f[0] === key)[2];
    const shown = shownValue(shownSet, key, isNum);
    if (input.value === shown) return;
    let value = input.value;
    if (isNum) {
      const v = readPercent(value);
      input.classList.toggle('invalid', v === null);
      if (v === null) {
        input.title = 'Isi angka 0–100';
        return;
      }
      input.removeAttribute('title');
      if (v === num(shownSet[key])) return;
      value = v;
    }
    const trx = app.trx();
    if (!trx) return;
    trx.setProject({ [key]: value });
    shownSet = { ...shownSet, [key]: value };
    // The title follows at once; the panel itself waits until the user leaves its fields.
    followTitle(trx.project());
    app.propsSoon();
  }

  body.addEventListener('change', (e) => {
    if (e.target.dataset.pk) commitField(e.target);
  });
  body.addEventListener('keydown', (e) => {
    const input = e.target.closest('[data-pk]');
    if (!input) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      commitField(input);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      input.value = shownValue(shownSet, input.dataset.pk, PROP_FIELDS.find((f) => f[0] === input.dataset.pk)[2]);
      input.classList.remove('invalid');
      input.blur();
    }
  });
  body.addEventListener('click', (e) => {
    if (e.target.closest('[data-save-as]')) app.saveAs();
    const ifk = e.target.closest('[data-ifk]');
    if (ifk) app.showInModel(ifk.dataset.ifk);
  });
}
