// The page's first module: kept small so that the window paints its start page at once. It puts
// the theme and the start page's cards on screen, then loads the shell (every other module) after
// that first paint. A card clicked in between is clicked again once the shell has drawn its page.

import { createPrefs } from './shell/prefs.js';
import { startHtml } from './shell/start-page.js';

const doc = document;
const theme = createPrefs(window.localStorage).p.theme;
if (theme === 'light' || theme === 'dark') doc.documentElement.setAttribute('data-theme', theme);
const start = doc.getElementById('start');
if (!start.firstChild) start.innerHTML = startHtml(null, null);

// The card the user chose before the shell was there (the first paint has only cards).
let early = null;
function remember(e) {
  const card = e.target.closest('[data-kind]');
  if (card) early = card.dataset.kind;
}
start.addEventListener('click', remember);

function loadShell() {
  // The shell draws its start page and takes the clicks as soon as its module has run.
  import('./shell.js').then(() => {
    start.removeEventListener('click', remember);
    const again = early && start.querySelector(`[data-kind="${CSS.escape(early)}"]`);
    if (again) again.click();
  });
}

// After the load event and two frames the start page is on screen.
const afterPaint = () => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(loadShell, 0)));
if (doc.readyState === 'complete') afterPaint();
else window.addEventListener('load', afterPaint, { once: true });
