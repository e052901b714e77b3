// What a screen reader is given: Chromium's own accessibility tree, its
// names and descriptions computed by the browser, not by the page.

async function session(page) {
  return page.context().newCDPSession(page);
}

// The node of the element `selector` finds: its role, name, description
// and whether it is marked invalid.
export async function accessibleNode(page, selector) {
  const cdp = await session(page);
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    if (!nodeId) throw new Error(`no element ${selector}`);
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    return described(nodes[0]);
  } finally {
    await cdp.detach();
  }
}

// Every node the tree does not ignore.
export async function accessibleNodes(page) {
  const cdp = await session(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored).map(described);
  } finally {
    await cdp.detach();
  }
}

function described(node) {
  const property = (name) => (node.properties || []).find((p) => p.name === name);
  const invalid = property('invalid');
  return {
    role: node.role ? node.role.value : '',
    name: node.name ? node.name.value : '',
    description: node.description ? node.description.value : '',
    invalid: invalid ? invalid.value.value : 'false',
  };
}
