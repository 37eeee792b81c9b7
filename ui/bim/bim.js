// The BIM module's page in the shell: importing an IFC model (a file or the sample house) on the
// reader worker with a progress bar and "Batal", the 3-D view, and the workspace's tabs over the
// model that was read. The model stays in the project file (namespace "bim"); a failed or
// cancelled reading leaves the previous model exactly as it was. The meshes of a reading are drawn
// as they arrive, over the previous model kept hidden until the reading ends.

import { startReading, prepareReader, CANCELLED } from './ifc-reader.js';
import { storedMetrics } from './core/geom.js';
import { isZip, unzipIfc } from './core/ifczip.js';
import { categoryChoices } from './core/classify.js';
import { createViewer, preloadViewer } from './viewer/viewer.js';
import { download } from '../legacy/export/download.js';
import { mountTables } from '../legacy/view/long-table.js';
import { sendRab } from './send-rab.js';
import { NS, createState, loadState, store, rebuild, refreshRab, modelSummary, shownGroups, adoptModel } from './workspace/state.js';
import { boqTab } from './workspace/boq-tab.js';
import { propsHtml } from './workspace/props.js';
import { valTab } from './workspace/val-tab.js';
import { diffTab, beforeImport, afterImport } from './workspace/diff-tab.js';
import { exportCsv, exportCut } from './workspace/exports.js';
import { exportBackup } from './workspace/backup.js';
import { health, importNote } from './core/health.js';

/** The workspace's tabs, in their order: {id, label(ws), html(ws), click?(ws, el, act), change?(ws, el, act)}. */
export const TABS = [boqTab, valTab, diffTab];
const SAMPLE_URL = new URL('../contoh/rumah-dua-lantai.ifc', import.meta.url).href;
const SAMPLE_NAME = 'rumah-dua-lantai.ifc';
/** Readings that end sooner than this show no progress bar. */
export const PROGRESS_AFTER_MS = 1000;

const STYLE = `
.bim { padding: 16px 20px; overflow: auto; height: 100%; box-sizing: border-box; }
.bim .card { max-width: 560px; margin: 40px auto; padding: 20px 24px; border: 1px solid var(--line, #ccc); border-radius: 8px; }
.bim .row { display: flex; gap: 8px; flex-wrap: wrap; align-items: center; }
.bim table { border-collapse: collapse; margin: 8px 0 16px; }
.bim th, .bim td { padding: 3px 10px; border-bottom: 1px solid var(--line, #ddd); text-align: left; }
.bim td.num { text-align: right; font-variant-numeric: tabular-nums; }
.bim .prog { margin: 12px 0; padding: 10px 12px; border: 1px solid var(--line, #ccc); border-radius: 6px; max-width: 560px; }
.bim .prog progress { width: 100%; }
.bim .v3d { position: relative; height: 420px; max-width: 1100px; border: 1px solid var(--line, #ccc); border-radius: 6px; overflow: hidden; }
.bim .v3d canvas { display: block; width: 100%; height: 100%; }
.bim .tabs { display: flex; gap: 4px; margin: 12px 0 0; border-bottom: 1px solid var(--line, #ccc); }
.bim .tabs button { border: 0; background: none; padding: 6px 12px; cursor: pointer; border-bottom: 2px solid transparent; }
.bim .tabs button[aria-selected="true"] { border-bottom-color: var(--pri, #2563eb); font-weight: 600; }
.bim table.boq { width: 100%; max-width: 1400px; }
.bim tr.bg, .bim tr[data-act="find"] { cursor: pointer; }
.bim tr[tabindex]:focus-visible { outline: 2px solid var(--pri, #2563eb); outline-offset: -2px; }
.bim tr.bg.act { background: var(--hover, #e8edf2); }
.bim tr.gd > td { padding: 4px 8px 12px 40px; background: var(--card, #fff); }
.bim .gdet table { margin: 6px 0; }
.bim .gdet .gd-kat, .bim .gdet .gd-rb { margin: 4px 0 8px; }
.bim .chip { display: inline-block; padding: 0 6px; border-radius: 8px; font-size: 12px; background: var(--hover, #eef); }
.bim .chip.warn, .bim .warnc { color: #b45309; }
.bim .ok { color: #15803d; }
.bim [aria-invalid] { outline: 2px solid #dc2626; }
.bim .boq-foot { max-width: 1400px; text-align: right; }
.bim button.tg { border: 0; background: none; cursor: pointer; }
.bim-pick-back { position: fixed; inset: 0; background: rgba(0,0,0,.25); z-index: 50; display: flex; align-items: flex-start; justify-content: center; }
.bim-pick { margin-top: 80px; width: min(760px, 92vw); max-height: 70vh; display: flex; flex-direction: column; gap: 6px; padding: 12px 16px; background: var(--card, #fff); color: var(--fg, #111); border-radius: 8px; box-shadow: 0 8px 30px rgba(0,0,0,.25); }
.bim-pick h3 { margin: 0; }
.bim-pick-list { list-style: none; margin: 0; padding: 0; overflow: auto; }
.bim-pick-list button { display: block; width: 100%; text-align: left; border: 0; background: none; padding: 4px 6px; cursor: pointer; color: inherit; }
.bim-pick-list button:hover, .bim-pick-list button:focus { background: var(--hover, #eef); }
`;

export function createBim(svc) {
  const { esc } = svc;
  const st = createState(() => svc.TRX?.() || null);
  // The reading's progress, shown once it has run for PROGRESS_AFTER_MS.
  let progress = null;
  let shown = false;
  let root = null;
  // The 3-D view lives in its own element (made on mounting), moved back into each redraw of the page.
  let v3d = null;
  let viewer = null;
  // The theme's background for the 3-D view, also for a view made after the theme was set.
  let darkView = false;
  let viewerReady = null;
  let visible = false;
  // The model record whose meshes the view holds, and the reading that rebuilds them from the blob.
  let meshesFor = null;
  let restoring = null;
  let queued = false;

  /** What the tabs work with. */
  const ws = {
    st,
    svc,
    get viewer() { return viewer; },
    /** Draws the page again on the next turn (never while a field's change event still runs). */
    redraw() {
      if (queued) return;
      queued = true;
      setTimeout(() => {
        queued = false;
        render();
      }, 0);
    },
    /** Queues one stored key to the project file and tells the shell. */
    store(key) {
      store(svc, st, key);
      svc.onChange();
    },
    rebuild() {
      rebuild(st);
    },
    /** Makes a group the active one: highlighted in 3-D (the rest faded when isolating), zoomed to on `zoom`. */
    activate(key, zoom) {
      const g = st.gByKey.get(key);
      if (!g) return;
      st.active = key;
      st.picked = null;
      viewer?.select(null);
      fade();
      if (zoom && !g.derived) viewer?.fit(g.ids);
      svc.onChange();
      ws.redraw();
    },
    /** Picks an element as a click in the 3-D view does, and zooms to it (once the meshes are there). */
    async pick(id) {
      await restoreMeshes();
      pick(id);
      viewer?.fit([id]);
    },
  };

  const currentTab = () => TABS.find((t) => t.id === st.tab) || TABS[0];

  function ensureViewer() {
    viewerReady ||= createViewer(v3d, { onPick: pick, dark: darkView }).then((v) => (viewer = v)).catch((e) => {
      viewerReady = null;
      svc.toast(`Model 3D tidak bisa dimuat: ${svc.errText(e)}`, 'err');
      return null;
    });
    return viewerReady;
  }

  function pick(id) {
    st.picked = id;
    viewer?.select(id);
    fade();
    svc.onChange();
  }

  /**
   * The page's view state on the view, for a model whose meshes were just kept: storeys, storey
   * filter, selection, fading, change colours; then the camera on the whole model.
   */
  function syncView(v) {
    v.setStoreys(st.elements.map((e) => [e.id, e.storey ?? null]));
    v.filterStorey(st.storey);
    v.select(st.picked);
    fade();
    v.paint(st.paint ? st.diff?.cls || null : null);
    v.fit();
  }

  /**
   * Starts reading `bytes` with its meshes drawn by `v` (the view, or null when it could not be
   * made) as they arrive, staged over the model shown. Returns the reading and its stage in the
   * view (or null), which the caller keeps or reverts when the reading ends.
   */
  function streamReading(v, bytes, onProgress) {
    const stage = v ? v.stage() : null;
    const reading = startReading(bytes, { onProgress, onMesh: (items) => v?.add(items) });
    return { reading, stage };
  }

  /**
   * The faded rest of the model: around the picked element with "Pudarkan selain elemen terpilih", else
   * around the active group with "Pudarkan yang lain" (the group alone is highlighted without it).
   */
  function fade() {
    const g = st.active ? st.gByKey.get(st.active) : null;
    if (st.ghost && st.picked !== null) viewer?.highlight([st.picked], true);
    else viewer?.highlight(g && !g.derived ? g.ids : [], st.isolate);
  }

  // The rebuilding of the meshes that runs, for those who wait for it.
  let restored = null;
  /**
   * A model loaded with the project has its records but no meshes: the first time the page is
   * shown they are read again from the IFC stored in the project, on a reader of their own.
   */
  function restoreMeshes() {
    const m = st.model;
    if (restoring) return restored;
    if (!visible || !m || meshesFor === m || st.reading) return Promise.resolve();
    restored = rebuildMeshes(m);
    return restored;
  }

  async function rebuildMeshes(m) {
    let v = null;
    let stage = null;
    let cancelled = false;
    restoring = { cancel() { cancelled = true; } };
    try {
      const blob = await svc.host?.getBlob?.(NS, 'ifc');
      if (!blob) throw new Error('file IFC tidak tersimpan di proyek.');
      v = await ensureViewer();
      if (st.model !== m || cancelled) return;
      const r = streamReading(v, blob);
      stage = r.stage;
      restoring = r.reading;
      await r.reading.done;
      if (st.model !== m) return stage?.revert();
      stage?.commit();
      if (v) syncView(v);
      meshesFor = m;
      st.meshes = true;
    } catch (e) {
      stage?.revert();
      if (st.model === m && e.message !== CANCELLED) svc.toast(`Model 3D tidak bisa dimuat: ${svc.errText(e)}`, 'err');
    } finally {
      restoring = null;
      prepare();
    }
  }

  /** While the page is shown and nothing is read, a reader waits for the next file, ready to read. */
  function prepare() {
    if (visible && !st.reading && !restoring) {
      prepareReader();
      preloadViewer();
    }
  }

  function dropMeshes() {
    restoring?.cancel();
    meshesFor = null;
    st.meshes = false;
    viewer?.clear();
  }

  async function snapshot() {
    if (!viewer) return;
    const name = `${String(st.model?.file || 'model').replace(/\.[^.]*$/, '')}-3d.jpg`;
    const url = viewer.snapshot();
    if (!url) return svc.toast('Gambar 3D tidak bisa dibuat.', 'err');
    await download(name, Uint8Array.from(atob(url.slice(url.indexOf(',') + 1)), (ch) => ch.charCodeAt(0)), 'image/jpeg');
  }

  function progressHtml() {
    const p = progress;
    if (!p || !shown) return '';
    return `<div class="prog" role="status" aria-label="Membaca model IFC">
<div>${esc(p.msg)}</div><progress max="1" value="${p.p}" aria-label="Kemajuan membaca IFC"></progress>
<div class="row"><span class="mut">${Math.round(p.p * 100)}%</span><button type="button" data-act="cancel">Batal</button></div></div>`;
  }

  function render() {
    if (!root) return;
    const busy = !!st.reading;
    const buttons = `<div class="row"><button type="button" class="pri" data-act="import"${busy ? ' disabled' : ''}>Impor IFC…</button>
<button type="button" data-act="sample"${busy ? ' disabled' : ''}>Coba dengan model contoh</button>${st.model ? `
<button type="button" data-act="send"${busy ? ' disabled' : ''}>Kirim ke RAB</button>` : ''}</div>`;
    if (!st.model) {
      // A first model being read is drawn below the card once the reading shows its progress.
      root.innerHTML = `<div class="card"><h2>Impor model IFC menjadi BOQ</h2>
<p>Model IFC (IFC2X3 atau IFC4, file .ifc atau .ifczip) dibaca di latar belakang: lantai, elemen, tipe, material, base quantities dan geometri setiap elemen.</p>
${buttons}${progressHtml()}${guideHtml()}</div>${busy && shown ? '<div data-viewer></div>' : ''}`;
      root.querySelector('[data-viewer]')?.replaceWith(v3d);
      return;
    }
    const m = st.model;
    const scroll = root.scrollTop;
    const focus = focusOf(document.activeElement);
    const tab = currentTab();
    const bar = TABS.map((t) => `<button type="button" role="tab" data-tab="${esc(t.id)}" aria-selected="${t === tab}">${esc(t.label(ws))}</button>`).join('');
    root.innerHTML = `<h2>${esc(m.project || m.file)}</h2>
<p class="bim-sum"><b>${esc(m.file)}</b>${st.elements.some((e) => e.g && !Array.isArray(e.g.min)) ? ' <span class="chip warn">impor ulang untuk persiapan &amp; galian</span>' : ''} · ${esc(m.schema)} · <span data-count>${modelSummary(st.storeys, st.elements).n} elemen</span></p>
${buttons}${progressHtml()}
${viewerBar()}<div data-viewer></div>
<div class="tabs" role="tablist" aria-label="Tampilan BOQ">${bar}</div>
<div class="tabp" role="tabpanel" data-tabpanel>${tab.html(ws)}</div>`;
    root.querySelector('[data-viewer]').replaceWith(v3d);
    mountTables(root);
    root.scrollTop = scroll;
    refocus(focus);
  }

  /** "Panduan ekspor IFC": what a model needs for a good bill. */
  function guideHtml() {
    const kats = categoryChoices().slice(0, 14).map((k) => `“${esc(k)}”`).join(', ');
    return `<details class="guide"><summary>Panduan ekspor IFC</summary>
<ul><li>Aktifkan ekspor <b>base quantities</b> (volume, luas, panjang) di aplikasi pemodelan: luas bersih dinding dan bukaan diambil dari sana; tanpanya kuantitas dihitung dari geometri 3D.</li>
<li>Pisahkan elemen <b>per lantai</b> (level/storey) agar BOQ dan RAB tersusun per lantai; elemen yang melewati beberapa lantai sebaiknya dipotong per level.</li>
<li>Beri nama tipe yang jelas: kategori pekerjaan dikenali dari kelas IFC dan kata pada nama tipe, misalnya ${kats}. Kategori yang keliru bisa diubah per tipe di rincian grup BOQ.</li></ul></details>`;
  }

  /** What identifies a focused field of the page across a redraw, or null. */
  function focusOf(el) {
    if (!el || !root.contains(el) || !el.dataset?.act) return null;
    const keys = ['act', 'g', 'i', 'f', 'tab'].filter((k) => el.dataset[k] !== undefined);
    return { sel: keys.map((k) => `[data-${k}="${CSS.escape(el.dataset[k])}"]`).join(''), value: el.type === 'radio' ? el.value : null };
  }

  /** Gives the focus back to the same field after a redraw. */
  function refocus(f) {
    if (!f) return;
    const all = [...root.querySelectorAll(f.sel)];
    const el = f.value === null ? all[0] : all.find((x) => x.value === f.value);
    el?.focus({ preventScroll: true });
  }

  function viewerBar() {
    const opts = st.storeys.map((x) => `<option value="${esc(x.id)}"${st.storey === x.id ? ' selected' : ''}>${esc(x.name)}</option>`).join('');
    return `<div class="row" role="toolbar" aria-label="Tampilan 3D">
<label>Lantai <select data-act="storey" aria-label="Filter lantai"><option value="">Semua lantai</option>${opts}</select></label>
<label title="Pudarkan elemen di luar grup BOQ yang dipilih"><input type="checkbox" data-act="isolate"${st.isolate ? ' checked' : ''}> Pudarkan yang lain</label>
<label><input type="checkbox" data-act="ghost"${st.ghost ? ' checked' : ''}> Pudarkan selain elemen terpilih</label>
<button type="button" data-act="fit">Pas ke layar</button>
<button type="button" data-act="snap">Simpan gambar 3D</button></div>`;
  }

  function setProgress(p, msg) {
    progress = { p, msg };
    if (!shown) return;
    const bar = root?.querySelector('.prog');
    if (!bar) return render();
    bar.querySelector('progress').value = p;
    bar.firstElementChild.textContent = msg;
    bar.querySelector('.mut').textContent = `${Math.round(p * 100)}%`;
  }

  /** Reads `bytes` (of `file`) and, only when that succeeded, makes it the model of the project. */
  async function read(file, bytes) {
    const size = bytes.byteLength;
    const ifcCopy = bytes.slice(0);
    const before = beforeImport(st);
    const v = await ensureViewer();
    if (st.reading) return;
    progress = { p: 0, msg: 'Menyiapkan…' };
    shown = false;
    restoring?.cancel();
    const { reading, stage } = streamReading(v, bytes, (p, msg) => setProgress(p, msg));
    st.reading = reading;
    render();
    const timer = setTimeout(() => {
      shown = true;
      render();
    }, PROGRESS_AFTER_MS);
    try {
      const { data, geo } = await reading.done;
      const elements = data.elements.map((e) => (geo[e.id] ? { ...e, g: storedMetrics(geo[e.id]) } : e));
      const model = { file, size, schema: data.schema, project: data.project, units: data.units, imported: Date.now() };
      adoptModel(st, model, data.storeys, elements);
      afterImport(st, before);
      stage?.commit();
      meshesFor = st.model;
      st.meshes = true;
      for (const k of ['model', 'storeys', 'elements', 'sel', 'diff']) store(svc, st, k);
      svc.host?.putBlob?.(NS, 'ifc', new Uint8Array(ifcCopy)).catch((e) => svc.toast(svc.errText(e), 'err'));
      svc.onChange();
      render();
      if (v) syncView(v);
      svc.toast(importNote(file, st.elements, st.groups.length, health(st.elements, st.findings)));
    } catch (e) {
      stage?.revert();
      if (e.message === CANCELLED) svc.toast(CANCELLED);
      else await svc.alertBox('Gagal membaca IFC', e.message);
    } finally {
      clearTimeout(timer);
      st.reading = null;
      progress = null;
      render();
      restoreMeshes();
      prepare();
    }
  }
  async function importIfc({ sample = false } = {}) {
    if (st.reading) return;
    // The reader gets ready while the file is chosen or fetched.
    prepareReader();
    let file, bytes;
    if (sample) {
      file = SAMPLE_NAME;
      try {
        const r = await fetch(SAMPLE_URL);
        if (!r.ok) throw new Error(String(r.status));
        bytes = await r.arrayBuffer();
      } catch (e) {
        await svc.alertBox('File tidak bisa dibuka', svc.errText(e));
        return;
      }
    } else {
      const path = await svc.host.pickOpenIfc();
      if (!path) return;
      file = String(path).split(/[\\/]/).pop();
      if (st.model && !(await svc.modal({
        title: 'Ganti model IFC?',
        body: '<p>Model yang sekarang diganti dengan model baru. Pemetaan tetap berlaku untuk grup yang namanya sama, dan baris RAB yang sudah dikirim diperbarui pada pengiriman berikutnya.</p>',
        buttons: [{ label: 'Batal', value: false }, { label: 'Ganti model', value: true, primary: true }],
      }))) return;
      try {
        const b = await svc.host.readFile(path);
        bytes = b.buffer.slice(b.byteOffset, b.byteOffset + b.byteLength);
      } catch (e) {
        await svc.alertBox('File tidak bisa dibuka', svc.errText(e));
        return;
      }
    }
    if (isZip(new Uint8Array(bytes))) {
      try {
        const { bytes: inner } = await unzipIfc(new Uint8Array(bytes));
        bytes = inner.buffer;
      } catch (e) {
        await svc.alertBox('IFCZIP tidak bisa dibuka', e.message);
        return;
      }
    }
    const head = new TextDecoder('latin1').decode(new Uint8Array(bytes, 0, Math.min(64, bytes.byteLength))).replace(/^\uFEFF|^\xEF\xBB\xBF/, '').trim();
    if (!head.startsWith('ISO-10303-21')) {
      await svc.alertBox('Bukan file IFC', 'Hanya file IFC berformat STEP (.ifc dari aplikasi pemodelan umum) yang bisa dibaca. ifcXML tidak didukung.');
      return;
    }
    await read(file, bytes);
  }

  /** The property panel: the picked element, the active group or the model. */
  function props(body) {
    body.innerHTML = propsHtml(st, esc);
  }

  /** From a RAB row back to the model: its group active, open, highlighted and zoomed to. */
  async function focusIfk(ifk) {
    const key = String(ifk ?? '').slice(0, Math.max(0, String(ifk ?? '').lastIndexOf('::')));
    const g = st.gByKey.get(key);
    if (!g) {
      svc.toast('Grup asal baris ini tidak ada di model saat ini (model mungkin sudah diganti).');
      return false;
    }
    st.tab = 'boq';
    if (st.storey !== null && !shownGroups(st).includes(g)) {
      st.storey = null;
      viewer?.filterStorey(null);
    }
    st.open.add(key);
    await restoreMeshes();
    ws.activate(key, true);
    return true;
  }

  function send() {
    if (st.reading) return null;
    return sendRab(ws);
  }

  function onClick(e) {
    const t = e.target.closest('[data-tab]');
    if (t && root.contains(t)) {
      st.tab = t.dataset.tab;
      render();
      return;
    }
    const b = e.target.closest('[data-act]');
    if (!b) return;
    const act = b.dataset.act;
    if (act === 'import') importIfc();
    else if (act === 'sample') importIfc({ sample: true });
    else if (act === 'cancel') st.reading?.cancel();
    else if (act === 'fit') viewer?.fit();
    else if (act === 'snap') snapshot();
    else if (act === 'send') send();
    else if (b.closest('[data-tabpanel]')) currentTab().click?.(ws, b, act, e);
  }

  function onChange(e) {
    const el = e.target;
    const act = el.dataset?.act;
    if (act === 'storey') {
      st.storey = el.value === '' ? null : Number(el.value);
      viewer?.filterStorey(st.storey);
      ws.redraw();
    } else if (act === 'ghost') {
      st.ghost = el.checked;
      fade();
    } else if (act === 'isolate') {
      st.isolate = el.checked;
      fade();
    } else if (act && el.closest('[data-tabpanel]')) currentTab().change?.(ws, el, act, e);
  }

  // Rows that answer a click (a BOQ group, a finding about an element) answer Enter and Space too.
  function onKey(e) {
    if ((e.key !== 'Enter' && e.key !== ' ') || e.altKey || e.ctrlKey || e.metaKey) return;
    if (!e.target.matches?.('tr[data-act][tabindex]')) return;
    e.preventDefault();
    onClick(e);
  }

  function onDblClick(e) {
    const b = e.target.closest('[data-act]');
    if (b?.closest('[data-tabpanel]')) currentTab().dblclick?.(ws, b, b.dataset.act, e);
  }

  return {
    mount(host) {
      root = host;
      root.classList.add('bim');
      v3d = document.createElement('div');
      v3d.className = 'v3d';
      if (!document.getElementById('bimStyle')) {
        const style = document.createElement('style');
        style.id = 'bimStyle';
        style.textContent = STYLE;
        document.head.append(style);
      }
      root.addEventListener('click', onClick);
      root.addEventListener('change', onChange);
      root.addEventListener('dblclick', onDblClick);
      root.addEventListener('keydown', onKey);
      render();
    },
    load(entries) {
      st.reading?.cancel();
      loadState(st, entries);
      refreshRab(st);
      dropMeshes();
      render();
      restoreMeshes();
    },
    clear() {
      st.reading?.cancel();
      loadState(st, []);
      dropMeshes();
      render();
    },
    show() {
      visible = true;
      refreshRab(st);
      render();
      restoreMeshes();
      prepare();
    },
    hide() {
      visible = false;
    },
    render,
    props,
    importIfc,
    send,
    exportCsv: (kind) => exportCsv(ws, kind),
    exportCut: () => exportCut(ws),
    // The back-up's group pictures need the meshes of a reopened project.
    exportBackup: async () => {
      await restoreMeshes();
      return exportBackup(ws);
    },
    focusIfk,
    fit() {
      viewer?.fit();
    },
    setTheme(dark) {
      darkView = !!dark;
      viewer?.setTheme(darkView);
    },
    showVal() {
      st.tab = 'val';
      render();
    },
    get hasModel() { return !!st.model; },
    get busy() { return !!st.reading; },
    get state() { return st; },
  };
}
