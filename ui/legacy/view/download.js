// Downloads: inside the desktop program the host's save dialog writes the file; in a plain browser
// the file is handed to the browser's download.

/** Saves `data` (text or bytes) under the suggested file name; resolves to the saved name or null. */
export async function saveDownload(name, data, type = 'application/octet-stream') {
  const host = globalThis.TarumesaHost;
  if (host && typeof host.save === 'function') return host.save(name, data);
  const url = URL.createObjectURL(new Blob([data], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
  return name;
}
