// The ribbon: its tabs, groups and items, the quick-access bar, the keyboard shortcuts, and the
// rules every command follows (which need an open project, what a command does). Commands are
// small records made by `go`, `run`, `act` and `soon`; the shell executes them in one place.
// Pure data and functions: nothing here touches the page.

/** Show a module view, the help view, or an estimator tab. */
export const go = (id) => Object.freeze({ kind: 'go', id });
/** Open an estimator tab and press the button matching `sel` there. */
export const run = (tab, sel) => Object.freeze({ kind: 'run', tab, sel });
/** A shell action, with an optional argument after a colon ("docs:lap1", "zoom:in"). */
export const act = (a) => Object.freeze({ kind: 'act', a, name: a.split(':')[0], arg: a.includes(':') ? a.slice(a.indexOf(':') + 1) : '' });
/** A planned feature: shown disabled; executing it only shows the text. */
export const soon = (text) => Object.freeze({ kind: 'soon', text });
/** A command whose workspace is not part of this version yet: planned, with its future command. */
const later = (cmd, name) => Object.freeze({ ...soon(`${name} belum tersedia di versi ini.`), planned: cmd });

/** Views that are modules of the shell (everything else that `go` names is an estimator tab). */
export const MODULE_VIEWS = ['bim', 'docs', 'kon', 'kal', 'nil', 'hrg', 'ukur'];
export const HELP_IDS = ['help', 'pan'];

// Items: big, small, and a stack of small ones.
const B = (label, icon, cmd, more = {}) => ({ t: 'big', label, icon, cmd, ...more });
const S = (label, icon, cmd, more = {}) => ({ t: 'small', label, icon, cmd, ...more });
const STACK = (...items) => ({ t: 'stack', items });
const G = (label, ...items) => ({ label, items });

/** The help view (its guide pages are not part of this version yet). */
export const HELP = later(go('help'), 'Panduan');
const FIND = act('find');
const BACK = act('back');
const docs = (page, label) => later(act('docs:' + page), label);
const kon = (page, label) => later(act('kon:' + page), label);
const mod = (id, label) => later(go(id), label);
/**
 * The BIM workspace's operation behind each of its commands ("bim:send" → `send`), its argument,
 * and whether the BIM view is shown first.
 */
export const BIM_OPS = Object.freeze({
  import: { op: 'importIfc', view: true },
  send: { op: 'send', view: false },
  csv: { op: 'exportCsv', arg: 'boq', view: false },
  backup: { op: 'exportBackup', view: true },
  cut: { op: 'exportCut', view: true },
  val: { op: 'showVal', view: true },
  fit: { op: 'fit', view: true },
});
const bim = (what) => act('bim:' + what);
/** Importing an IFC model. */
export const IFC_IMPORT = bim('import');
/** Importing a work list into the RAB (also the start page's "Dari Excel/CSV"). */
export const RAB_IMPORT = run('rab', '#imrab');
const PRICE_IMPORT = run('hsd', '#sshb');

export const RIBBON_TABS = [
  ['beranda', 'Beranda'],
  ['perencanaan', 'Perencanaan'],
  ['kebutuhan', 'Kebutuhan'],
  ['pelaksanaan', 'Pelaksanaan'],
  ['kontrak', 'Kontrak & Tender'],
  ['kontraktor', 'Kontraktor'],
  ['dokumen', 'Dokumen'],
  ['bim', 'BIM'],
  ['tampilan', 'Tampilan'],
];

/** Tab id → its groups. */
export const RIBBON = {
  beranda: [
    G('Proyek',
      B('Baru', 'file-plus', act('new'), { key: 'Ctrl+N' }),
      B('Buka', 'folder-open', act('open'), { key: 'Ctrl+O' }),
      STACK(
        S('Simpan', 'save', act('save'), { key: 'Ctrl+S' }),
        S('Simpan sebagai', 'save-as', act('saveAs'), { key: 'Ctrl+Shift+S' }),
        S('Tutup proyek', 'x', act('close'), { key: 'Ctrl+W' }))),
    G('Edit',
      STACK(
        S('Urungkan', 'undo', act('undo'), { key: 'Ctrl+Z' }),
        S('Ulangi', 'redo', act('redo'), { key: 'Ctrl+Y' }))),
    G('Navigasi',
      B('Rekap', 'sigma', go('rek')),
      B('RAB', 'table', go('rab')),
      B('Laporan', 'file-text', go('lap'))),
    G('Perintah cepat',
      B('Cari fitur', 'search', FIND, { key: 'Ctrl+K' }),
      STACK(
        S('Tambah pekerjaan', 'list-plus', run('rab', '#addb')),
        S('Cetak / simpan PDF', 'printer', run('lap', '#prn')),
        S('Ekspor Excel berumus', 'sheet', run('lap', '#xl')))),
  ],
  perencanaan: [
    G('Kalkulator lapangan', B('Kalkulator lapangan', 'calculator', mod('kal', 'Kalkulator lapangan'))),
    G('Estimasi & penilaian', B('Estimasi & penilaian', 'activity', mod('nil', 'Estimasi & penilaian'))),
    G('Harga & sumber', B('Harga & sumber', 'tag', mod('hrg', 'Harga & sumber'))),
    G('Pematangan lahan', B('Galian & urugan lahan', 'layers', mod('ukur', 'Galian & urugan lahan'))),
    G('Proyek', B('Pengaturan proyek', 'settings', go('set'))),
    G('Anggaran',
      B('Rekap', 'sigma', go('rek')),
      B('RAB', 'table', go('rab')),
      STACK(
        S('Tambah pekerjaan', 'list-plus', run('rab', '#addb')),
        S('Impor RAB dari Excel/CSV', 'import', RAB_IMPORT))),
    G('Analisa harga',
      B('AHSP', 'flask', go('ahsp')),
      B('HSP', 'calculator', go('hsp')),
      B('Harga dasar', 'tag', go('hsd')),
      STACK(
        S('Impor harga SSH/HSPK', 'import', PRICE_IMPORT),
        S('Isi harga otomatis per lokasi', 'tag', act('hsdAuto')))),
    G('Kuantitas', B('Volume', 'ruler', go('vol'))),
  ],
  kebutuhan: [
    G('Sumber daya',
      B('Material', 'package', go('mat')),
      B('Tenaga kerja', 'users', go('tk')),
      B('Alat', 'truck', go('alat'))),
  ],
  pelaksanaan: [
    G('Waktu',
      B('Jadwal & Kurva S', 'chart', go('jad')),
      B('Monitoring progres', 'activity', go('mon'))),
    G('Lapangan', B('Laporan lapangan', 'camera', go('lh'))),
    G('Keuangan', B('Termin & arus kas', 'wallet', go('ter'))),
    G('Dokumen pelaksanaan',
      B('Laporan 1 halaman', 'clipboard', docs('lap1', 'Laporan 1 halaman')),
      STACK(
        S('BA kemajuan pekerjaan', 'stamp', docs('ba_prog', 'BA kemajuan pekerjaan')),
        S('BA pembayaran termin', 'stamp', docs('ba_ter', 'BA pembayaran termin')),
        S('Opname mandor', 'clipboard', docs('opname', 'Opname mandor')))),
  ],
  kontrak: [
    G('Tender',
      B('BQ & penawaran', 'clipboard', go('bq')),
      STACK(S('Ekspor BQ tanpa harga', 'export', run('bq', '#bqx')))),
    G('Kontrak',
      B('Revisi & CCO', 'repeat', go('rev')),
      B('TKDN', 'flag', go('tkdn'))),
    G('Perubahan & arsip',
      B('CCO dari revisi model', 'repeat', docs('cco', 'CCO dari revisi model')),
      B('Eskalasi harga', 'percent', docs('esk', 'Eskalasi harga')),
      B('Register & transmittal', 'archive', docs('reg', 'Register & transmittal'))),
  ],
  kontraktor: [
    G('Keuangan proyek',
      B('Ringkasan & laba-rugi', 'chart', kon('ring', 'Ringkasan & laba-rugi')),
      B('Pengeluaran', 'wallet', kon('exp', 'Pengeluaran')),
      B('Kas proyek', 'sigma', kon('kas', 'Kas proyek'))),
    G('Lapangan',
      B('Upah & absensi', 'users', kon('upah', 'Upah & absensi')),
      B('Material & stok', 'package', kon('mat', 'Material & stok')),
      B('Log alat', 'truck', kon('alat', 'Log alat'))),
    G('Terkait',
      B('Monitoring progres', 'activity', go('mon')),
      STACK(
        S('Termin & arus kas', 'wallet', go('ter')),
        S('SPK mandor', 'clipboard', docs('spk', 'SPK mandor')),
        S('Opname mandor', 'clipboard', docs('opname', 'Opname mandor')))),
  ],
  dokumen: [
    G('Pusat Dokumen',
      B('Pusat Dokumen', 'files', mod('docs', 'Pusat Dokumen')),
      STACK(
        S('Spesifikasi teknis (RKS)', 'book', docs('rks', 'Spesifikasi teknis (RKS)')),
        S('Metode pelaksanaan', 'layers', docs('metode', 'Metode pelaksanaan')),
        S('MC-0 pemeriksaan bersama', 'ruler', docs('mc0', 'MC-0 pemeriksaan bersama'))),
      STACK(
        S('BA serah terima lapangan', 'stamp', docs('ba_lap', 'BA serah terima lapangan')),
        S('SPK mandor', 'users', docs('spk', 'SPK mandor')),
        S('BA serah terima (PHO)', 'stamp', docs('ba_pho', 'BA serah terima (PHO)')))),
    G('Laporan',
      B('Laporan', 'file-text', go('lap')),
      B('Cover', 'book', go('cov')),
      STACK(
        S('Cetak / simpan PDF', 'printer', run('lap', '#prn')),
        S('Ekspor Excel berumus', 'sheet', run('lap', '#xl')),
        S('Back-up volume model', 'cube', docs('bk_ifc', 'Back-up volume model')))),
    G('Mutu', B('Validasi & audit', 'shield', go('val'))),
    G('Keamanan data',
      B('Cadangan & versi', 'history', go('aman')),
      STACK(
        S('Simpan versi sekarang', 'history', run('aman', '#vnew')),
        S('Cadangkan semua proyek', 'archive', run('aman', '#bkall')))),
    G('Bantuan',
      B('Panduan', 'help', HELP, { key: 'F1' }),
      B('Video tutorial', 'play', go('vid')),
      STACK(
        S('Laporkan masalah', 'alert', act('report')),
        S('Tentang aplikasi', 'info', act('about')))),
  ],
  bim: [
    G('Model IFC',
      B('Impor IFC', 'import', IFC_IMPORT),
      B('Model 3D & BOQ', 'cube', go('bim'))),
    G('BOQ',
      B('Kirim ke RAB', 'table', bim('send')),
      STACK(
        S('Ekspor BOQ (CSV)', 'export', bim('csv')),
        S('Back-up volume (cetak)', 'file-text', bim('backup')),
        S('Daftar potong besi', 'table', bim('cut'))),
      STACK(
        S('Laporan validasi', 'shield', bim('val')),
        S('Pandangan awal 3D', 'zoom-reset', bim('fit')))),
  ],
  tampilan: [
    G('Panel',
      B('Navigator', 'sidebar-left', act('toggle:nav'), { toggle: 'nav' }),
      B('Properti', 'sidebar-right', act('toggle:props'), { toggle: 'props' }),
      B('Tabel ringkas', 'rows', act('toggle:compact'), { toggle: 'compact' })),
    G('Tema',
      STACK(
        S('Ikuti sistem', 'monitor', act('theme:system'), { radio: 'system' }),
        S('Terang', 'sun', act('theme:light'), { radio: 'light' }),
        S('Gelap', 'moon', act('theme:dark'), { radio: 'dark' }))),
    G('Perbesaran',
      B('Perbesar', 'zoom-in', act('zoom:in'), { key: 'Ctrl+=' }),
      B('Perkecil', 'zoom-out', act('zoom:out'), { key: 'Ctrl+-' }),
      B('100%', 'zoom-reset', act('zoom:reset'), { key: 'Ctrl+0' })),
  ],
};

/** The quick-access bar: icon, tooltip (also the accessible name), command. */
export const QAT = [
  ['save', 'Simpan (Ctrl+S)', act('save')],
  ['folder-open', 'Buka (Ctrl+O)', act('open')],
  ['search', 'Cari fitur (Ctrl+K)', FIND],
];

/** Navigator icons of the estimator's tabs and the module views. */
export const TAB_ICONS = {
  set: 'settings', rek: 'sigma', rab: 'table', ahsp: 'flask', hsp: 'calculator', hsd: 'tag', vol: 'ruler',
  mat: 'package', tk: 'users', alat: 'truck', jad: 'chart', mon: 'activity', lh: 'camera', ter: 'wallet',
  bq: 'clipboard', rev: 'repeat', tkdn: 'flag', val: 'shield', aman: 'history', cov: 'book', lap: 'file-text',
  pan: 'help', vid: 'play', bim: 'cube', docs: 'files', kon: 'briefcase', kal: 'calculator', nil: 'activity',
  hrg: 'tag', ukur: 'layers',
};

export const tabIcon = (id) => TAB_ICONS[id] || 'file-text';

/** The command of a navigator item: its view or tab; the guide ids lead to the help view. */
export const navCmd = (id) => (HELP_IDS.includes(id) ? HELP : go(id));

/** The tooltip of an item: its label, and its shortcut in parentheses. */
export const tooltip = (item) => (item.key ? `${item.label} (${item.key})` : item.label);

const NEEDS_ACT = new Set(['docs', 'save', 'saveAs', 'close', 'find', 'back', 'hsdAuto', 'zoom:in', 'zoom:out', 'zoom:reset',
  'bim:import', 'bim:send', 'bim:csv', 'bim:val', 'bim:fit', 'bim:cut', 'bim:backup', 'undo', 'redo']);
const NEEDS_PREFIX = ['docs:', 'kon:', 'kal:', 'nil:', 'hrg:', 'ukur:'];

/** Whether a command needs an open project with the estimator ready. */
export function needsProject(cmd) {
  switch (cmd.kind) {
    case 'go': return !HELP_IDS.includes(cmd.id);
    case 'run': return true;
    case 'act': return NEEDS_ACT.has(cmd.a) || NEEDS_PREFIX.some((p) => cmd.a.startsWith(p));
    default: return false;
  }
}

/**
 * What executing a command comes to, before any effect:
 *   {do: 'notice', text}                     a planned feature
 *   {do: 'none'}                             it needs a project and none is ready
 *   {do: 'view', view}                       show a module view or the help view
 *   {do: 'tab', id}                          estimator view, then that tab
 *   {do: 'run', tab, sel}                    estimator view, then press the button
 *   {do: 'act', name, arg, a}                a shell action
 */
export function routeOf(cmd, { ready }) {
  if (cmd.kind === 'soon') return { do: 'notice', text: cmd.text };
  if (needsProject(cmd) && !ready) return { do: 'none' };
  if (cmd.kind === 'go') {
    if (MODULE_VIEWS.includes(cmd.id)) return { do: 'view', view: cmd.id };
    if (HELP_IDS.includes(cmd.id)) return { do: 'view', view: 'help' };
    return { do: 'tab', id: cmd.id };
  }
  if (cmd.kind === 'run') return { do: 'run', tab: cmd.tab, sel: cmd.sel };
  return { do: 'act', name: cmd.name, arg: cmd.arg, a: cmd.a };
}

/** Why an item waits for a project. */
export const NEEDS_OPEN = 'Buka atau buat proyek terlebih dahulu.';

/** The BIM workspace's operation that a command calls, or null. */
export const bimOp = (cmd) => (cmd.kind === 'act' && cmd.name === 'bim' ? BIM_OPS[cmd.arg] || null : null);

/**
 * The state of an item: disabled (planned, needs a project that is not ready, an estimator tab
 * this estimator does not have, or a module operation the module does not offer) with the reason
 * `why` shown as its tooltip, and on (current view or tab, a toggle that is on, the theme).
 *   s: {ready, view, tab, tabs (set of the estimator's tab ids, when ready), prefs,
 *       has(cmd) (whether the module offers the operation of a module command)}
 */
export function itemState(item, s) {
  const cmd = item.cmd;
  let why = '';
  if (cmd.kind === 'soon') why = cmd.text;
  else if (needsProject(cmd) && !s.ready) why = NEEDS_OPEN;
  else if (s.tabs && (cmd.kind === 'go' || cmd.kind === 'run')) {
    const tab = cmd.kind === 'go' ? cmd.id : cmd.tab;
    const own = cmd.kind === 'run' || (!MODULE_VIEWS.includes(tab) && !HELP_IDS.includes(tab));
    if (own && !s.tabs.has(tab)) why = `${item.label || 'Perintah ini'} belum tersedia di versi ini.`;
  } else if (s.has && bimOp(cmd) && !s.has(cmd)) why = `${item.label || 'Perintah ini'} belum tersedia di versi ini.`;
  const disabled = !!why;
  let on = false;
  if (cmd.kind === 'go') {
    if (MODULE_VIEWS.includes(cmd.id) || cmd.id === 'help') on = s.view === cmd.id;
    else on = s.view === 'legacy' && s.tab === cmd.id;
  }
  if (item.toggle) on = !!s.prefs[item.toggle === 'props' && s.panelView ? 'docsProps' : item.toggle];
  if (item.radio) on = s.prefs.theme === item.radio;
  return { disabled, on, why };
}

/** Every item of a tab's groups, stacks opened. */
export function itemsOf(groups) {
  return groups.flatMap((g) => g.items.flatMap((it) => (it.t === 'stack' ? it.items : [it])));
}

const TEXT_INPUTS_NOT = new Set(['checkbox', 'radio', 'button', 'submit', 'range', 'color', 'file']);

/** Whether an element takes typed text (there Ctrl+Z and Ctrl+Y stay with the field). */
export function isTextField(el) {
  if (!el) return false;
  if (el.isContentEditable) return true;
  const tag = String(el.tagName || '').toUpperCase();
  if (tag === 'TEXTAREA') return true;
  if (tag !== 'INPUT') return false;
  return !TEXT_INPUTS_NOT.has(String(el.type || 'text').toLowerCase());
}

/**
 * The shortcut of a key press, or null: a command, or {kind: 'ribbon'} (collapse or show the
 * ribbon), or {kind: 'backstage'} (close it).
 *   ev: {key, ctrlKey, metaKey, shiftKey, target}; s: {modal, backstage}
 */
export function shortcutOf(ev, s) {
  if (s.modal) return null;
  const key = String(ev.key || '').toLowerCase();
  const ctrl = !!(ev.ctrlKey || ev.metaKey);
  const shift = !!ev.shiftKey;
  if (key === 'escape') return s.backstage ? { kind: 'backstage' } : null;
  if (key === 'f1') return ctrl ? { kind: 'ribbon' } : HELP;
  if (key === 'f3') return FIND;
  if (key === 'arrowleft' && ev.altKey && !ctrl && !shift) return BACK;
  if (!ctrl) return null;
  const text = isTextField(ev.target);
  switch (key) {
    case 'n': return shift ? null : act('new');
    case 'o': return act('open');
    case 's': return shift ? act('saveAs') : act('save');
    case 'w': return act('close');
    case 'k': return FIND;
    case 'z': return text ? null : act(shift ? 'redo' : 'undo');
    case 'y': return text ? null : act('redo');
    case '=': case '+': return act('zoom:in');
    case '-': return act('zoom:out');
    case '0': return act('zoom:reset');
    default: return null;
  }
}
