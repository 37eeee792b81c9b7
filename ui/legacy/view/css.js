// Style sheets of views that are loaded on first use: each is linked once, beside the page's own.

/** Links the style sheet at `href` under the name `key`, unless it is already linked. */
export function loadCss(key, href) {
  if (typeof document === 'undefined' || document.querySelector(`link[data-css="${key}"]`)) return;
  const link = document.createElement('link');
  link.rel = 'stylesheet';
  link.href = href;
  link.dataset.css = key;
  document.head.appendChild(link);
}
