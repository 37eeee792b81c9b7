// The style sheet of the safety-cost, rental and site-calculator views, added to the page once.
const ID = 'calc';
const present = () => document.querySelector(`link[data-css="${ID}"]`);
if (typeof document !== 'undefined' && !present()) {
  const sheet = Object.assign(document.createElement('link'), { rel: 'stylesheet', href: new URL('./calc.css', import.meta.url).href });
  sheet.dataset.css = ID;
  document.head.appendChild(sheet);
}
