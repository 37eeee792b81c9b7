// The navigator on the left: the project block and the tree of estimator tabs and module views.

import { esc, baseName } from './format.js';
import { icon } from './icons.js';
import { navTree, VIEW_LABELS, STATUS_NAMES } from './nav-tree.js';
import { tabIcon, navCmd } from '../ribbon.js';

export function installNavigator(app) {
  const { doc, st, prefs } = app;
  const proj = doc.getElementById('nproj');
  const tree = doc.getElementById('ntree');
  let labels = {};

  app.tabLabel = (id) => labels[id] || VIEW_LABELS[id] || id || '';
  /** The name of the visible view: a module's, or the estimator's current tab label. */
  app.viewName = () => (st.view === 'legacy' ? app.tabLabel(st.tab) : STATUS_NAMES[st.view] || st.view);

  app.drawNavProject = () => {
    if (!st.info) {
      proj.innerHTML = '';
      return;
    }
    const file = st.info.untitled
      ? '<div class="npf">Belum disimpan ke file</div>'
      : `<div class="npf" title="${esc(st.info.path)}">${esc(baseName(st.info.path))}</div>`;
    proj.innerHTML = `<div class="npt">${esc(st.title || 'Proyek tanpa nama')}</div>${file}`;
  };

  app.buildNav = () => {
    const trx = app.trx();
    if (!trx) {
      tree.innerHTML = '';
      return;
    }
    labels = Object.fromEntries(trx.tabs());
    const groups = navTree(trx.groups(), new Set(Object.keys(app.mods)));
    const closed = new Set(prefs.p.closedGroups);
    tree.innerHTML = groups.map(([name, ids]) => {
      const shut = closed.has(name);
      return `<div class="ng${shut ? ' shut' : ''}"><button type="button" class="ngh" data-group="${esc(name)}" aria-expanded="${!shut}">${icon(shut ? 'chevron-right' : 'chevron-down', 14)}<span>${esc(name)}</span></button>
<div class="ngi">${ids.map((id) => `<button type="button" class="ni" data-go="${esc(id)}">${icon(tabIcon(id), 16)}<span>${esc(app.tabLabel(id))}</span></button>`).join('')}</div></div>`;
    }).join('');
    app.markNav();
  };

  app.markNav = () => {
    const sel = st.view === 'legacy' ? st.tab : st.view;
    for (const b of tree.querySelectorAll('[data-go]')) {
      const on = b.dataset.go === sel;
      b.classList.toggle('on', on);
      if (on) b.setAttribute('aria-current', 'page');
      else b.removeAttribute('aria-current');
    }
  };

  tree.addEventListener('click', (e) => {
    const g = e.target.closest('[data-group]');
    if (g) {
      const name = g.dataset.group;
      const list = prefs.p.closedGroups.filter((n) => n !== name);
      if (list.length === prefs.p.closedGroups.length) list.push(name);
      prefs.set('closedGroups', list);
      app.buildNav();
      return;
    }
    const item = e.target.closest('[data-go]');
    if (item) app.exec(navCmd(item.dataset.go));
  });
}
