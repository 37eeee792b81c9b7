// The dialog "Analisa biaya penerapan SMKK" behind the RAB tab's "Biaya SMKK": the safety lines
// per group, editable, with the switch that puts their total into the RAB. This module also
// installs the price synchronisation into the core and the lines into the workbook.

import { SMKK_RULE } from '../../core/refdata/labels.js';
import { S, svc, commit, render } from '../../state.js';
import { hooks } from '../../start.js';
import { calc } from '../../core/estimate/calc.js';
import { rp, fq, fxd, fmtIn, fmtRp, numID, rpNum } from '../../core/estimate/num.js';
import { ROM } from '../../core/estimate/words.js';
import { locIkk } from '../../core/prices/prices.js';
import {
  SMG, smkkSet, smkkOn, smkkTot, smkkDef, smkkSync, smkkApply, smkkGroups, otherWork,
} from '../../core/safety/smkk.js';
import { addRabTool } from '../../tabs/rab.js';
import { exportHooks } from '../../export/actions.js';
import { REF } from '../price-ref.js';
import { esc } from '../esc.js';
import { modal, uid } from '../dialogs.js';
import { toast } from '../toast.js';
import '../calc-style.js';

hooks.smkkSync = smkkSync;
exportHooks.smkk = (ctx) => (smkkOn(ctx.rec) ? smkkGroups(ctx.rec) : null);

/** The default lines of the open project. */
function defaults() {
  const est = calc(S.ctx);
  const plan = svc.plan ? svc.plan(S.ctx) : null;
  return smkkDef(plan, locIkk(S.rec.set, REF.IKK), otherWork(est));
}

const amount = (l) => numID(l.v) * rpNum(l.h);

function lineHTML(l, j) {
  return `<tr data-j="${j}">
<td><input data-f="u" value="${esc(l.u)}" aria-label="Uraian kegiatan"></td>
<td><input data-f="s" class="sm-s" value="${esc(l.s)}" aria-label="Satuan"></td>
<td><input data-f="v" class="sm-v" inputmode="decimal" value="${esc(fmtIn(l.v))}" aria-label="Volume"></td>
<td><input data-f="h" class="sm-h" inputmode="decimal" data-rpf placeholder="0" value="${l.h ? esc(fmtRp(l.h)) : ''}" aria-label="Harga satuan"></td>
<td class="num sm-j">${esc(rp(amount(l)))}</td>
<td><button type="button" class="x" data-a="del" aria-label="Hapus baris">×</button></td></tr>`;
}

function groupsHTML(lines) {
  return SMG.map((n, g) => {
    const rows = lines.map((l, j) => [l, j]).filter(([l]) => l.g === g);
    return `<div class="sm-g" data-g="${g}"><h4>${ROM(g + 1)}. ${esc(n)} <button type="button" class="sm" data-a="add">+ baris</button></h4>
<table class="rab"><thead><tr><th>Uraian kegiatan</th><th>Satuan</th><th>Volume</th><th>Harga satuan</th><th>Jumlah</th><th></th></tr></thead>
<tbody>${rows.map(([l, j]) => lineHTML(l, j)).join('')}</tbody></table></div>`;
  }).join('');
}

/** The footer line: the total and its share of the other work. */
function totalText(lines, other) {
  const tot = lines.reduce((s, l) => s + amount(l), 0);
  const share = other > 0 ? ` (${fxd((tot / other) * 100, 2)}% dari nilai pekerjaan lainnya)` : '';
  return `Total biaya penerapan SMKK: ${rp(tot)}${share}`;
}

/** Opens the dialog (`openSmkk`). */
export function openSmkk() {
  const set = smkkSet(S.rec);
  if (!Array.isArray(set.rows)) {
    set.rows = defaults();
    commit();
  }
  // The dialog edits a copy; "Simpan" stores it.
  let lines = set.rows.map((l) => ({ ...l }));
  const other = otherWork(calc(S.ctx));
  const title = uid('smkk');
  const { box, close } = modal({
    labelledBy: title,
    cls: 'smkk',
    escape: true,
    html: `<h3 id="${title}">Analisa biaya penerapan SMKK</h3>
<p class="note">Sistem Manajemen Keselamatan Konstruksi (SMKK) mengikuti ${SMKK_RULE}. Untuk pekerjaan konstruksi pemerintah biaya penerapan SMKK wajib dicantumkan sebagai item tersendiri; untuk proyek swasta boleh dipilih. Volume awal diambil dari durasi proyek dan jumlah pekerja puncak di jadwal, harga mengikuti indeks lokasi. Semua angka boleh diubah.</p>
<label><input type="checkbox" class="sm-on"${set.on ? ' checked' : ''}> Terapkan SMKK pada proyek ini <small class="mut">(menambah item “Biaya penerapan SMKK” di Pekerjaan Persiapan)</small></label>
<label><input type="checkbox" class="sm-bk"${set.bk ? ' checked' : ''}> Tambahkan BU&amp;K pada biaya SMKK</label>
<div class="tbar"><button type="button" data-a="reset">Isi ulang volume &amp; harga otomatis</button></div>
<div class="sm-gs xsw"></div>
<p class="sm-tot" role="status"></p>
<div class="mdl-btns"><button type="button" data-a="no">Batal</button><button type="button" class="pri" data-a="save">Simpan</button></div>`,
  });
  const $ = (s) => box.querySelector(s);
  const total = () => {
    $('.sm-tot').textContent = totalText(lines, other);
  };
  const draw = () => {
    $('.sm-gs').innerHTML = groupsHTML(lines);
    total();
  };
  draw();

  box.addEventListener('input', (e) => {
    const el = e.target;
    const tr = el.closest('tr[data-j]');
    if (!tr || !el.dataset.f) return;
    const l = lines[Number(tr.dataset.j)];
    const f = el.dataset.f;
    if (f === 'v') l.v = numID(el.value);
    else if (f === 'h') l.h = rpNum(el.value);
    else l[f] = el.value;
    tr.querySelector('.sm-j').textContent = rp(amount(l));
    total();
  });
  box.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-a]');
    if (!b) return;
    const a = b.dataset.a;
    if (a === 'no') close();
    else if (a === 'reset') {
      lines = defaults();
      draw();
    } else if (a === 'add') {
      const g = Number(b.closest('.sm-g').dataset.g);
      let at = -1;
      lines.forEach((l, j) => {
        if (l.g === g) at = j;
      });
      const add = { g, u: '', s: 'ls', v: 1, h: 0 };
      if (at < 0) {
        // After the last line of an earlier group, so the lines stay in group order.
        at = lines.reduce((p, l, j) => (l.g < g ? j : p), -1);
      }
      lines.splice(at + 1, 0, add);
      draw();
      box.querySelector(`tr[data-j="${at + 1}"] input[data-f="u"]`)?.focus();
    } else if (a === 'del') {
      lines.splice(Number(b.closest('tr[data-j]').dataset.j), 1);
      draw();
    } else if (a === 'save') {
      set.rows = lines.filter((l) => String(l.u ?? '').trim() !== '').map((l) => ({ ...l, u: String(l.u).trim() }));
      set.on = $('.sm-on').checked;
      set.bk = $('.sm-bk').checked;
      smkkApply(S.ctx);
      commit();
      close();
      render();
      toast(set.on ? `Biaya penerapan SMKK ${rp(smkkTot(S.rec))} diterapkan di RAB.` : 'SMKK tidak diterapkan pada proyek ini.');
    }
  });
}

addRabTool({
  act: 'smkk',
  get label() {
    return smkkOn(S.rec) ? 'Biaya SMKK ✓' : 'Biaya SMKK';
  },
  run: openSmkk,
  end: true,
});
