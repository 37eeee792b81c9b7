// The start page: new projects, the templates, projects not yet saved to a file, and the recent
// files. Every title and path goes into the page escaped.

import { esc, when, baseName } from './format.js';
import { NEW_KINDS } from './kinds.js';
import { icon } from './icons.js';
import { dbLabels } from '../legacy/core/refdata/labels.js';

const MAIN_CARDS = [
  ['ifc', 'Dari model IFC (BIM)', 'cube'],
  ['r1', 'Rumah 1 lantai', 'home'],
  ['r2', 'Rumah 2 lantai', 'home'],
  ['blank', 'Proyek kosong', 'file-plus'],
  ['xls', 'Dari Excel / CSV', 'sheet'],
  ['open', 'Buka proyek…', 'folder-open'],
];
const OTHER_KINDS = NEW_KINDS.filter((k) => !['blank', 'r1', 'r2'].includes(k.key));

const card = (key, title, desc, ic, attr = 'data-kind') => `<button type="button" class="kcard" ${attr}="${esc(key)}">${icon(ic, 26)}<span class="kt">${esc(title)}</span>${desc ? `<span class="kd">${esc(desc)}</span>` : ''}</button>`;

/** The cards of every new-project kind; a click on one chooses its key (`data-v`). */
export function kindCards() {
  return `<div class="kcards">${NEW_KINDS.map((k) => card(k.key, k.title, k.desc, k.icon, 'data-v')).join('')}</div>`;
}

/** Rows of the recent list; `times` adds the time each was opened. */
export function recentRows(recent, times) {
  if (!recent.length) return '<p class="mut">Belum ada file yang pernah dibuka.</p>';
  return `<ul class="flist">${recent.map((r) => {
    const title = r.title || baseName(r.path);
    const where = r.exists ? esc(r.path) : 'File tidak ditemukan · ' + esc(r.path);
    return `<li class="${r.exists ? '' : 'missing'}"><button type="button" class="frow" data-recent="${esc(r.path)}" data-exists="${r.exists ? 1 : 0}">
<span class="ft">${esc(title)}</span><span class="fp">${where}</span>${times ? `<span class="fw">${esc(when(r.opened))}</span>` : ''}</button>${r.exists ? '' : `<button type="button" class="lnk" data-forget="${esc(r.path)}">Hapus dari daftar</button>`}</li>`;
  }).join('')}</ul>`;
}

/**
 * The start page for the start-up state `s` (version, recent, recovery) and the estimator's build
 * record `build`. Without a state (the page's first paint, before the host has answered) it has
 * the cards only: the lists and the version follow.
 */
export function startHtml(s, build) {
  const db = build?.database_ahsp;
  const recovery = s?.recovery || [];
  return `<div class="shead"><img src="icons/tarumesa-128.png" alt="" width="56" height="56"><div><h1>Tarumesa Cipta Karya</h1>
<p class="mut">${esc(dbLabels(build?.sumber, '').startLine)}${db ? ' · database ' + esc(db) : ''}</p></div></div>
<h2>Mulai proyek</h2><div class="kcards first">${MAIN_CARDS.map(([k, t, ic]) => card(k, t, '', ic)).join('')}</div>
<h2>Template RAB lainnya (${OTHER_KINDS.length})</h2><div class="kcards">${OTHER_KINDS.map((k) => card(k.key, k.title, k.desc, k.icon)).join('')}</div>
${recovery.length ? `<h2>Proyek yang belum disimpan ke file</h2><ul class="flist rec">${recovery.map((r) => `<li><span class="frow"><span class="ft">${esc(r.title || 'Proyek tanpa nama')}</span><span class="fp">Terakhir diubah ${esc(when(r.updated))}</span></span>
<button type="button" data-restore="${esc(r.path)}">Pulihkan</button><button type="button" class="dng" data-discard="${esc(r.path)}">Buang</button></li>`).join('')}</ul>` : ''}
${s ? `<h2>Terakhir dibuka</h2>${recentRows(s.recent || [], true)}
<p class="foot mut">Versi aplikasi ${esc(s.version)}. Data proyek disimpan di file <b>.tarumesa</b> pada komputer Anda, tidak dikirim ke internet.</p>` : ''}`;
}

export function installStart(app) {
  const { doc, st, host, svc } = app;
  const el = doc.getElementById('start');
  app.kindCards = kindCards;

  app.drawStart = () => {
    el.innerHTML = startHtml(st.startup || { version: '?', recent: [], recovery: [] }, st.build);
  };

  /** Asks the host for the start-up state again and redraws the start page. */
  app.refreshStartup = async () => {
    try {
      st.startup = await host.startup();
    } catch (e) {
      svc.toast(e.message, 'err');
      st.startup = { version: '?', recent: [], recovery: [] };
    }
    app.drawStart();
    return st.startup;
  };

  app.showStart = () => app.refreshStartup();

  /** Reads the estimator's build record once at boot; redraws the start page when it arrives. */
  app.loadBuild = async () => {
    try {
      const res = await app.win.fetch('legacy/build-info.json');
      if (!res.ok) throw new Error(`build-info ${res.status}`);
      const rec = await res.json();
      st.build = { ...rec, ...(st.build || {}) };
    } catch (e) {
      app.log.add('galat', `catatan build tidak terbaca: ${e.message}`);
      return;
    }
    if (!st.info) app.drawStart();
  };

  /** Clicks on a recent file row, wherever the list is drawn. */
  app.onRecentClick = async (e) => {
    const forget = e.target.closest('[data-forget]');
    if (forget) {
      await host.recentRemove(forget.dataset.forget).catch((err) => svc.toast(err.message, 'err'));
      await app.refreshStartup();
      if (app.backstageOpen()) app.drawBackstage();
      return true;
    }
    const row = e.target.closest('[data-recent]');
    if (!row) return false;
    if (row.dataset.exists !== '1') svc.toast('File tidak ditemukan. Mungkin sudah dipindah atau dihapus.', 'err');
    else await app.openPath(row.dataset.recent);
    return true;
  };

  el.addEventListener('click', async (e) => {
    if (await app.onRecentClick(e)) return;
    const kind = e.target.closest('[data-kind]');
    if (kind) {
      const k = kind.dataset.kind;
      if (k === 'open') await app.openDialog();
      else await app.newProject(k);
      return;
    }
    const restore = e.target.closest('[data-restore]');
    if (restore) {
      await app.openPath(restore.dataset.restore);
      return;
    }
    const discard = e.target.closest('[data-discard]');
    if (discard) {
      const r = (st.startup?.recovery || []).find((x) => x.path === discard.dataset.discard);
      const title = r ? r.title || 'Proyek tanpa nama' : '';
      const v = await svc.modal({
        title: 'Buang proyek ini?',
        body: `<p>Proyek ${esc(title)} (diubah ${esc(when(r ? r.updated : 0))}) akan dihapus permanen.</p>`,
        buttons: [{ label: 'Batal', value: false }, { label: 'Buang', value: true, danger: true }],
      });
      if (v !== true) return;
      await host.recoveryDiscard(discard.dataset.discard).catch((err) => svc.toast(err.message, 'err'));
      await app.refreshStartup();
    }
  });
}
