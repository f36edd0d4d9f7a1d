document.getElementById('app').textContent = 'Quillary'
