// Navigation in the estimator: the back stack tied to the web view's history (Alt + ←, the
// browser's own back), the navigation bar, the links at the foot of every tab, and the feature
// search (Ctrl + K). The shell reaches the search through TRX.find and the list through TRX.cmds.

import { S, svc } from '../state.js';
import { beforeRender, afterRender, goTab } from '../view/page.js';
import { esc } from '../view/esc.js';
import { toast } from '../view/toast.js';
import { loadCss } from '../view/css.js';
import { tabDef, shownGroups, shownTabs, tabName } from '../tabs/registry.js';
import { createNav, neighbours, CMDS, NO_BACK } from '../core/nav/nav.js';
import { openFind } from './find-dialog.js';

loadCss('nav', new URL('./nav.css', import.meta.url).href);

const nav = createNav();
const dialogOpen = () => !!document.querySelector('.mdl-back');

/** Follows the tab of every redraw: the first replaces the history entry, a new visit adds one. */
export function navTrack() {
  const tab = S.tab;
  const what = nav.track(tab);
  if (what === 'first') history.replaceState({ tab }, '', `#${tab}`);
  else if (what === 'push') {
    history.pushState({ tab }, '', `#${tab}`);
    window.scrollTo(0, 0);
  }
}

/** "← Kembali": the tab before, with the history stepping back along. */
export function goBack() {
  const tab = nav.back();
  if (tab === null) {
    toast(NO_BACK);
    return false;
  }
  history.back();
  goTab(tab);
  return true;
}

// The browser's own step back (or forward) to a tab the page knows.
window.addEventListener('popstate', (ev) => {
  const tab = ev.state && ev.state.tab;
  if (!tab || !tabDef(tab) || dialogOpen()) return;
  if (nav.step(tab)) goTab(tab);
});

const BACK_TIP = 'Kembali ke halaman sebelumnya (Alt + ←)';

/** The navigation bar: back, the group and the tab select, the search, previous and next tab. */
export function drawNav() {
  const el = document.getElementById('nvb');
  if (!el) return;
  const groups = shownGroups();
  const cur = groups.find((g) => g.ids.includes(S.tab));
  const { prev, next } = neighbours(shownTabs(), S.tab);
  const opts = groups.map(({ g, ids }) => `<optgroup label="${esc(g)}">${ids.map((id) => `<option value="${esc(id)}"${id === S.tab ? ' selected' : ''}>${esc(tabName(id))}</option>`).join('')}</optgroup>`).join('');
  el.innerHTML = `<button type="button" data-nav="back" title="${BACK_TIP}" aria-label="${BACK_TIP}"${nav.stack().length ? '' : ' disabled'}>← Kembali</button>
<span class="nvb-g">${esc(cur ? cur.g : '')}</span>
<select data-nav="tab" aria-label="Pilih tab">${opts}</select>
<button type="button" data-nav="find" title="Cari fitur atau perintah (Ctrl + K)">⌕ Cari fitur <kbd>Ctrl K</kbd></button>
<button type="button" data-nav="go" data-tab="${esc(prev || '')}" title="${esc(prev ? tabName(prev) : '')}" aria-label="Tab sebelumnya${prev ? `: ${esc(tabName(prev))}` : ''}"${prev ? '' : ' disabled'}>‹</button>
<button type="button" data-nav="go" data-tab="${esc(next || '')}" title="${esc(next ? tabName(next) : '')}" aria-label="Tab berikutnya${next ? `: ${esc(tabName(next))}` : ''}"${next ? '' : ' disabled'}>›</button>`;
}

/** The foot of a tab: the previous tab, "↑ Ke atas", the next tab. */
export function navFoot() {
  const { prev, next } = neighbours(shownTabs(), S.tab);
  return `<nav class="nav-foot noprint" aria-label="Pindah tab">${prev ? `<button type="button" data-nav="go" data-tab="${esc(prev)}">‹ ${esc(tabName(prev))}</button>` : '<span></span>'}
<button type="button" data-nav="top">↑ Ke atas</button>${next ? `<button type="button" data-nav="go" data-tab="${esc(next)}">${esc(tabName(next))} ›</button>` : '<span></span>'}</nav>`;
}

beforeRender(navTrack);
afterRender((view) => {
  drawNav();
  view.insertAdjacentHTML('beforeend', navFoot());
});

document.addEventListener('click', (e) => {
  const b = e.target.closest && e.target.closest('[data-nav]');
  if (!b || b.tagName === 'SELECT') return;
  const what = b.dataset.nav;
  if (what === 'back') goBack();
  else if (what === 'find') openFind();
  else if (what === 'go' && b.dataset.tab) goTab(b.dataset.tab);
  else if (what === 'top') window.scrollTo(0, 0);
});
document.addEventListener('change', (e) => {
  const s = e.target.closest && e.target.closest('select[data-nav="tab"]');
  if (s) goTab(s.value);
});

// Keys: Ctrl (or Command) + K and F3 open the search, Alt + ← goes back while no dialog is open.
// Inside the desktop shell its own shortcuts come first and reach these through TRX.find and
// TRX.back, also while the focus is in the shell's ribbon or panels.
document.addEventListener('keydown', (e) => {
  const key = String(e.key || '').toLowerCase();
  if (((e.ctrlKey || e.metaKey) && key === 'k' && !e.altKey) || key === 'f3') {
    e.preventDefault();
    openFind();
  } else if (e.altKey && key === 'arrowleft' && !e.ctrlKey && !e.metaKey) {
    e.preventDefault();
    if (!dialogOpen()) goBack();
  }
});

svc.find = openFind;
svc.back = () => !dialogOpen() && goBack();
svc.cmds = () => CMDS.map((c) => ({ ...c }));
