// unidade vazia: só existe para compilar o cabeçalho pré-compilado
