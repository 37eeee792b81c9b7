// File names of the exports: a base name and the project name, reduced to characters that every
// file system and every mail program accepts.

/**
 * "{base} {project}" with everything but ASCII letters, digits, underscore, hyphen and space
 * removed, runs of spaces made one and the ends trimmed; the base name alone when nothing is left.
 */
export function fname(base, project) {
  const name = `${base} ${project ?? ''}`
    .replace(/[^A-Za-z0-9_\- ]/g, '')
    .replace(/ {2,}/g, ' ')
    .trim();
  return name || String(base);
}
