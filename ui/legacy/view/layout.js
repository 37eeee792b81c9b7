// Layout helpers of the tab content.
//
// Wide tables (a wrapper of class xsw around the table) get a horizontal scrollbar fixed at the
// bottom of the screen that scrolls together with the table, hidden when the table fits or is
// not on screen, and column headers that move down with the page so they stay visible under the
// header.

let bar = null;
let inner = null;
let active = null;
let syncing = false;
let installed = false;

function topOffset() {
  const nav = document.getElementById('nvb');
  if (!nav || !nav.offsetHeight) return 0;
  const r = nav.getBoundingClientRect();
  return getComputedStyle(nav).position === 'sticky' || getComputedStyle(nav).position === 'fixed' ? Math.max(0, r.bottom) : 0;
}

function ensureBar() {
  if (bar) return;
  bar = document.createElement('div');
  bar.className = 'xsb';
  bar.setAttribute('aria-hidden', 'true');
  inner = document.createElement('div');
  bar.appendChild(inner);
  document.body.appendChild(bar);
  bar.addEventListener('scroll', () => {
    if (!active || syncing) return;
    if (Math.abs(active.scrollLeft - bar.scrollLeft) > 1) {
      syncing = true;
      active.scrollLeft = bar.scrollLeft;
      syncing = false;
    }
  });
}

/** Re-places the scrollbar and the moving headers for the wide tables on screen. */
export function refreshWide() {
  const view = document.getElementById('view');
  if (!view) return;
  const wraps = view.querySelectorAll('.xsw');
  const vh = window.innerHeight;
  const top = topOffset();
  active = null;
  for (const w of wraps) {
    const r = w.getBoundingClientRect();
    const head = w.querySelector('thead');
    if (head) {
      const shift = r.top < top ? Math.min(top - r.top, Math.max(0, r.height - head.offsetHeight)) : 0;
      head.style.transform = shift ? `translateY(${shift}px)` : '';
      head.classList.toggle('stuck', shift > 0);
    }
    if (!active && w.scrollWidth > w.clientWidth + 1 && r.top < vh && r.bottom > vh) active = w;
  }
  if (!active) {
    if (bar) bar.style.display = 'none';
    return;
  }
  ensureBar();
  const r = active.getBoundingClientRect();
  bar.style.display = 'block';
  bar.style.left = `${r.left}px`;
  bar.style.width = `${active.clientWidth}px`;
  inner.style.width = `${active.scrollWidth}px`;
  if (Math.abs(bar.scrollLeft - active.scrollLeft) > 1) {
    syncing = true;
    bar.scrollLeft = active.scrollLeft;
    syncing = false;
  }
}

/** Sets up the wide tables of freshly drawn content. */
export function setupWideTables(view) {
  if (!installed) {
    installed = true;
    window.addEventListener('resize', refreshWide);
    window.addEventListener('scroll', refreshWide, { passive: true });
  }
  for (const w of view.querySelectorAll('.xsw')) {
    w.addEventListener('scroll', () => {
      if (w !== active || syncing || !bar) return;
      if (Math.abs(bar.scrollLeft - w.scrollLeft) > 1) {
        syncing = true;
        bar.scrollLeft = w.scrollLeft;
        syncing = false;
      }
    }, { passive: true });
  }
  refreshWide();
}
