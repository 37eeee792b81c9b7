// Loads the style sheet of the volume and basic-price views once, beside the page's own.
if (typeof document !== 'undefined' && !document.querySelector('link[data-css="vol-hsd"]')) {
  const link = document.createElement('link');
  link.rel = 'stylesheet';
  link.href = new URL('./vol-hsd.css', import.meta.url).href;
  link.dataset.css = 'vol-hsd';
  document.head.appendChild(link);
}
