// The File page over everything: project info, new, open, about, and the problem report.

import { esc, rp, when } from './format.js';
import { recentRows } from './start-page.js';
import { reportName, reportText } from './report.js';
import { modelFacts } from './bim-model.js';
import { dbLabels } from '../legacy/core/refdata/labels.js';

const SIDE = [
  ['info', 'Info', true],
  ['new', 'Baru', false],
  ['open', 'Buka', false],
  null,
  ['save', 'Simpan', true],
  ['saveAs', 'Simpan sebagai', true],
  ['close', 'Tutup proyek', true],
  null,
  ['about', 'Tentang', false],
  ['report', 'Laporkan masalah', false],
];
const RUNS = new Set(['save', 'saveAs', 'close']);

export function installBackstage(app) {
  const { doc, st, svc, host } = app;
  const el = doc.getElementById('backstage');

  app.backstageOpen = () => !el.hidden;

  app.openBackstage = async (page) => {
    st.bsPage = page || (st.info ? 'info' : 'open');
    el.hidden = false;
    app.drawBackstage();
    await app.refreshStartup();
    if (st.info) await app.refreshInfo();
    if (!el.hidden) app.drawBackstage();
  };

  app.closeBackstage = () => {
    el.hidden = true;
  };

  const version = () => (st.startup?.version || '?') + (app.isDesktop ? '' : ' (mode uji browser)');
  const row = (k, v) => `<tr><th scope="row">${esc(k)}</th><td>${v}</td></tr>`;

  function page() {
    const info = st.info;
    switch (st.bsPage) {
      case 'info': {
        if (!info) return '';
        const sum = app.summary();
        return `<h2>Info</h2><table class="kv">
${row('Nama proyek', esc(st.title || 'Proyek tanpa nama'))}
${row('File', esc(info.untitled ? 'Belum disimpan ke file' : info.path))}
${row('Dibuat', esc(when(info.created)))}
${row('Terakhir diubah', esc(when(app.syncer.lastOk || info.updated)))}
${row('Nilai proyek', sum ? `${esc(rp(sum.total))} · ${sum.items} item` : '–')}
${row('Format file', esc(`Tarumesa Project v1 (SQLite), ${info.entries} entri data`))}</table>
<button type="button" class="pri" data-bs-run="saveAs">${info.untitled ? 'Simpan ke file…' : 'Simpan salinan sebagai…'}</button>`;
      }
      case 'new':
        return `<h2>Baru</h2>${app.kindCards()}`;
      case 'open':
        return `<h2>Buka</h2><button type="button" class="pri" data-bs-run="browse">Telusuri…</button>
<h3>Terakhir dibuka</h3>${recentRows(st.startup?.recent || [], false)}`;
      case 'about':
        return `<h2>Tentang</h2><table class="kv">
${row('Aplikasi', esc('Tarumesa Cipta Karya Desktop ' + version()))}
${row('Database AHSP', esc(`${st.build?.database_ahsp || '?'} ${dbLabels(st.build?.sumber).aboutNote}`.trim()))}
${row('Modul aplikasi', esc(`dibangun ${st.build?.dibuat || '?'}, sumber ${String(st.build?.sha256 || '?').slice(0, 12)}`))}</table>
<p class="mut">Data proyek disimpan di file .tarumesa pada komputer Anda. Preferensi tampilan dan catatan galat disimpan di perangkat ini saja, tidak pernah masuk ke file proyek.</p>`;
      case 'report':
        return `<h2>Laporkan masalah</h2>
<p>File laporan berisi versi aplikasi, sistem, ringkasan proyek tanpa isinya, dan catatan galat terakhir. Isi proyek tidak ikut.</p>
<label for="bsDesc">Keterangan (boleh kosong)</label><textarea id="bsDesc" rows="5"></textarea>
<button type="button" class="pri" data-bs-run="report">Buat file laporan…</button>`;
      default:
        return '';
    }
  }

  app.drawBackstage = () => {
    el.innerHTML = `<div class="bside"><button type="button" class="bback" data-bs-back>Kembali</button>
${SIDE.map((s) => (s ? `<button type="button" data-bs="${s[0]}"${s[2] && !st.info ? ' disabled' : ''}${s[0] === st.bsPage ? ' class="on" aria-current="page"' : ''}>${esc(s[1])}</button>` : '<hr>')).join('')}</div>
<div class="bpage">${page()}</div>`;
  };

  async function writeReport() {
    const desc = el.querySelector('#bsDesc')?.value || '';
    const sum = app.summary();
    const text = reportText({
      made: when(Date.now()),
      version: st.startup?.version || '?',
      mock: !app.isDesktop,
      db: st.build?.database_ahsp || '?',
      hash: st.build?.sha256 || '',
      ua: app.win.navigator.userAgent,
      screen: { w: app.win.screen.width, h: app.win.screen.height },
      zoom: app.prefs.p.zoom,
      theme: app.prefs.p.theme,
      project: st.info ? { untitled: st.info.untitled, items: sum ? sum.items : 0, total: sum ? sum.total : 0 } : null,
      model: modelFacts(app.mods.bim),
      active: app.viewName(),
      desc,
      log: app.log.list(),
    });
    const name = reportName(new Date());
    const saved = await svc.saveDownload(name, text);
    if (saved) svc.toast(`File laporan ${saved} disimpan. Lampirkan file ini saat menghubungi penjual.`);
  }

  el.addEventListener('click', async (e) => {
    if (e.target.closest('[data-bs-back]')) return app.closeBackstage();
    const side = e.target.closest('[data-bs]');
    if (side) {
      const id = side.dataset.bs;
      if (RUNS.has(id)) {
        app.closeBackstage();
        return app.exec(app.cmds[id]);
      }
      st.bsPage = id;
      return app.drawBackstage();
    }
    const runEl = e.target.closest('[data-bs-run]');
    if (runEl) {
      const what = runEl.dataset.bsRun;
      try {
        if (what === 'saveAs') await app.saveAs();
        else if (what === 'browse') await app.openDialog();
        else if (what === 'report') await writeReport();
      } catch (err) {
        svc.toast(err.message, 'err');
      }
      if (!el.hidden) app.drawBackstage();
      return undefined;
    }
    const kind = e.target.closest('[data-v]');
    if (kind) return app.newProject(kind.dataset.v);
    return app.onRecentClick(e);
  });
}
