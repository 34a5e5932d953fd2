CREATE EXCEPTION ENAO_ACHOU_CODPROD 'Produto não encontrado no cadastro!';
